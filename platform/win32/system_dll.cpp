// Loading of the system libraries that are not imported at start.
#include "platform/win32/system_dll.h"

#include <string>

#include <commctrl.h>

namespace platform::win32 {

// A name without a path still goes through the manifest's redirection, so the common controls
// come in the version the program's manifest asks for.
HMODULE LoadFromSystemFolder(const wchar_t* fileName) {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  // AddDllDirectory's presence is the documented sign that the search flags are understood.
  if (kernel && GetProcAddress(kernel, "AddDllDirectory"))
    return LoadLibraryExW(fileName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + fileName;
  return LoadLibraryW(path.c_str());
}

namespace {

// Never freed: windows of its classes, subclassed controls and the functions callers keep
// may outlive any owner; the process's end unloads it.
template <SystemDll library>
HMODULE Loaded(const wchar_t* fileName) {
  static const HMODULE module = LoadFromSystemFolder(fileName);
  return module;
}

}  // namespace

HMODULE SystemModule(SystemDll library) {
  switch (library) {
    case SystemDll::CommonControls:
      return Loaded<SystemDll::CommonControls>(L"comctl32.dll");
    case SystemDll::CommonDialogs:
      return Loaded<SystemDll::CommonDialogs>(L"comdlg32.dll");
    case SystemDll::Shell:
      return Loaded<SystemDll::Shell>(L"shell32.dll");
    case SystemDll::Com:
      return Loaded<SystemDll::Com>(L"ole32.dll");
    case SystemDll::HtmlHelp:
      return Loaded<SystemDll::HtmlHelp>(L"hhctrl.ocx");
    case SystemDll::Accessibility:
      return Loaded<SystemDll::Accessibility>(L"oleacc.dll");
    case SystemDll::Automation:
      return Loaded<SystemDll::Automation>(L"oleaut32.dll");
  }
  return nullptr;
}

bool InitCommonControlClasses(DWORD classes) {
  static const auto init = SystemFunction<decltype(&InitCommonControlsEx)>(
      SystemDll::CommonControls, "InitCommonControlsEx");
  if (!init) return false;
  const INITCOMMONCONTROLSEX controls{sizeof(controls), classes};
  return init(&controls) != FALSE;
}

}  // namespace platform::win32
