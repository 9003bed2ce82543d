// Links handed to the user's program for them.
#include "platform/shell.h"

#include "platform/win32/system_dll.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"

#include <objbase.h>
#include <shellapi.h>

namespace platform {

bool OpenLink(const std::string& link) {
  if (link.empty()) return false;
  static const auto shellExecute = win32::SystemFunction<decltype(&ShellExecuteExW)>(
      win32::SystemDll::Shell, "ShellExecuteExW");
  if (!shellExecute) return false;
  static const auto comStart =
      win32::SystemFunction<decltype(&CoInitializeEx)>(win32::SystemDll::Com, "CoInitializeEx");
  static const auto comEnd =
      win32::SystemFunction<decltype(&CoUninitialize)>(win32::SystemDll::Com, "CoUninitialize");
  const std::wstring target = win32::Widen(link);
  // Some link handlers are COM objects: the shell wants COM on the calling thread. Without
  // COM the shell still opens what needs none.
  const HRESULT com = comStart && comEnd
                          ? comStart(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
                          : E_NOTIMPL;
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof(execute);
  // A link nothing opens is not reported to the user: no error box of the shell's own.
  execute.fMask = SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = L"open";
  execute.lpFile = target.c_str();
  execute.nShow = SW_SHOWNORMAL;
  const bool opened = shellExecute(&execute) != FALSE;
  if (SUCCEEDED(com)) comEnd();
  return opened;
}

}  // namespace platform
