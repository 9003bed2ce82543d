// Links handed to the user's program for them.
#include "platform/shell.h"

#include "platform/win32/wide.h"
#include "platform/win32/win.h"

#include <objbase.h>
#include <shellapi.h>

namespace platform {

bool OpenLink(const std::string& link) {
  if (link.empty()) return false;
  const std::wstring target = win32::Widen(link);
  // Some link handlers are COM objects: the shell wants COM on the calling thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW execute{};
  execute.cbSize = sizeof(execute);
  // A link nothing opens is not reported to the user: no error box of the shell's own.
  execute.fMask = SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = L"open";
  execute.lpFile = target.c_str();
  execute.nShow = SW_SHOWNORMAL;
  const bool opened = ShellExecuteExW(&execute) != FALSE;
  if (SUCCEEDED(com)) CoUninitialize();
  return opened;
}

}  // namespace platform
