// The library search of both programs, narrowed to the system folder before anything else of
// theirs runs. Windows looks for a library first in the program's own folder, and the
// programs are started from wherever they were unpacked: a downloads folder holds whatever
// else landed there, and a file named like an unprotected system library (uxtheme.dll,
// msimg32.dll) would be run inside them the first time the system itself loads that name for
// a window or a dialog.
//
// Linked into each program as an object of its own (tavik_windows_program), so that nothing
// needs to call it; its initialiser runs ahead of every other one of the program's.
#include <initializer_list>

#include "platform/win32/system_dll.h"
#include "platform/win32/win.h"

namespace platform::win32 {

namespace {

void RestrictLibrarySearch() {
  // Takes the current folder out of the search where the flags below are unknown (Vista, a
  // Windows 7 without KB2533623); there the program's own folder stays first.
  SetDllDirectoryW(L"");
  // Looked up, not imported: a program that imported it would not start on those systems.
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  const auto setDefaultDirectories = reinterpret_cast<decltype(&SetDefaultDllDirectories)>(
      reinterpret_cast<void (*)()>(kernel ? GetProcAddress(kernel, "SetDefaultDllDirectories")
                                          : nullptr));
  if (setDefaultDirectories) setDefaultDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // A name already loaded is the one every later load of it gets. These two the system loads
  // for the programs' windows and dialogs anyway, and not always through the flags above:
  // systems without them, and Wine's delay loads (uxtheme's msimg32, when a dialog draws its
  // themed parts). Never freed.
  for (const wchar_t* name : {L"uxtheme.dll", L"msimg32.dll"}) LoadFromSystemFolder(name);
}

struct LibrarySearchRestricted {
  LibrarySearchRestricted() { RestrictLibrarySearch(); }
};

}  // namespace

}  // namespace platform::win32

#ifdef _MSC_VER
// The library section's initialisers run before the program's own.
#pragma init_seg(lib)
static platform::win32::LibrarySearchRestricted librarySearchRestricted;
#else
static platform::win32::LibrarySearchRestricted librarySearchRestricted
    __attribute__((init_priority(101)));
#endif
