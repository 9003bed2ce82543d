// System libraries the programs need only now and then (dialogs, common controls, the shell,
// COM): loaded from the system folder the first time one of their functions is wanted, so a
// start imports nothing but kernel32, user32 and gdi32.
#pragma once

#include "platform/win32/win.h"

namespace platform::win32 {

// The system folder's copy of a library, never one planted in the program's or the current
// folder; null when the system has none. The caller keeps it loaded or frees it.
HMODULE LoadFromSystemFolder(const wchar_t* fileName);

enum class SystemDll { CommonControls, CommonDialogs, Shell, Com, HtmlHelp, Accessibility, Automation };

// The library's module, loaded on the first call and kept for the life of the process;
// null when the system has none.
HMODULE SystemModule(SystemDll library);

// One export of a system library, typed as the function it is (decltype(&ChooseColorW));
// null when the library or the export is missing. Callers keep it in a function-local static.
template <typename Function>
Function SystemFunction(SystemDll library, const char* name) {
  const HMODULE module = SystemModule(library);
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Registers the common controls' classes of the ICC_* flags, loading their library first;
// false when it or the function is missing, or the classes could not be registered.
bool InitCommonControlClasses(DWORD classes);

}  // namespace platform::win32
