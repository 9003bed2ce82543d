# Windows archives (CPack, ZIP): the meter, its cleaner and a short read-me in one folder,
# named tavik-<version>-win64 or -win32. The Linux desktop's Debian package: package_deb.cmake.
if(TAVIK_BACKEND STREQUAL "gtk")
  include(${CMAKE_CURRENT_LIST_DIR}/package_deb.cmake)
  return()
endif()
if(NOT WIN32)
  return()
endif()

install(TARGETS tavik sorbela RUNTIME DESTINATION .)
# Installing (and so CPack) takes the two programs as built, without building every test
# first: scripts/package builds before it packs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Notepad reads the read-me as UTF-8 by its byte-order mark, whatever the code page.
configure_file(${CMAKE_SOURCE_DIR}/docs/readme.txt.in ${CMAKE_BINARY_DIR}/readme.txt
  @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/readme.txt DESTINATION .)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tavik)
set(CPACK_PACKAGE_VENDOR Vantel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tavik-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
