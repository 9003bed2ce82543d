# The Linux desktop's installation (cmake --install) and its Debian package (CPack DEB):
# both programs in lib/tavik, beside each other as the meter looks for its cleaner, the
# meter's command in bin as a link to it, a desktop entry, AppStream metadata, the icon in the
# hicolor theme, the manual page, the changelog and the copyright (MIT, machine-readable).
include(GNUInstallDirs)

set(TAVIK_PROGRAM_DIR lib/tavik)
install(TARGETS tavik sorbela RUNTIME DESTINATION ${TAVIK_PROGRAM_DIR})
# A link, so that the meter's own folder (where it finds the cleaner) stays lib/tavik.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ../${TAVIK_PROGRAM_DIR}/tavik ${CMAKE_BINARY_DIR}/install/tavik SYMBOLIC)
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/tavik DESTINATION ${CMAKE_INSTALL_BINDIR})
# The mark of an installed folder: the meter keeps its settings in the user's folder then,
# whoever runs it. Only an installation writes it; a build or an unpacked copy has none.
file(WRITE ${CMAKE_BINARY_DIR}/install/installed
  "tavik is installed here: it keeps its settings in ~/.config/tavik (XDG_CONFIG_HOME).\n")
install(FILES ${CMAKE_BINARY_DIR}/install/installed DESTINATION ${TAVIK_PROGRAM_DIR})

# The desktop entry and the AppStream metadata carry the same id, the maker's reversed domain.
set(TAVIK_APP_ID example.vantel.tavik)
install(FILES ${CMAKE_SOURCE_DIR}/res/linux/${TAVIK_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/res/linux/${TAVIK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/res/linux/tavik-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tavik.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/res/linux/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog and the manual page go compressed as Debian wants them: gzip -9, without the
# name and time that would make each build's bytes differ.
file(STRINGS ${CMAKE_SOURCE_DIR}/res/linux/changelog TAVIK_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TAVIK_CHANGELOG_TOP MATCHES "^tavik \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "res/linux/changelog: its first entry is not of version ${PROJECT_VERSION}")
endif()
foreach(doc changelog tavik.1)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/res/linux/${doc})
  execute_process(COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/res/linux/${doc}
    OUTPUT_FILE ${CMAKE_BINARY_DIR}/install/${doc}.gz COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# A native package (no Debian revision): changelog.gz, not changelog.Debian.gz.
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/install/tavik.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Installing (and so CPack) takes the two programs as built, without building every test
# first: scripts/package builds before it packs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavik)
set(CPACK_PACKAGE_VENDOR Vantel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantel <tavik@vantel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "round desktop memory meter with memory cleaning")
set(CPACK_PACKAGE_DESCRIPTION "tavik shows, on a small round gauge that floats on the desktop,
how much physical memory is in use. Its menu starts the cleaner, sorbela,
which fills and gives back a block of memory so that memory is left free.
The user interface is Japanese.")
# A package installs under /usr, whatever prefix the build has for cmake --install.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vantel.example/tavik/")
# The libraries the programs link, as dpkg-shlibdeps finds them: GTK 3 and what it stands on.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The texts are Japanese: without a Japanese face every one of them is boxes. Added to what
# dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk | fonts-ipafont-gothic")
include(CPack)
