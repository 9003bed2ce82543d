// The message pump: dispatching what is queued, and the event loop of the programs.
#include "platform/events.h"

#include "platform/win32/message_pump.h"
#include "platform/win32/window_impl.h"

namespace platform {

namespace {

// Tab and Shift+Tab, unless the control keeps them for itself.
bool IsTabForTheWindow(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB) return false;
  const auto code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam,
                                 reinterpret_cast<LPARAM>(&msg));
  return !(code & (DLGC_WANTTAB | DLGC_WANTMESSAGE));
}

// Enter and Escape, unless the control wants them itself (a dropped list closes on them).
bool IsEnterOrEscapeForTheWindow(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
    return false;
  const auto code = SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam,
                                 reinterpret_cast<LPARAM>(&msg));
  return !(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE));
}

// Keys for a window with dialog controls: Tab moves in the window's own order
// (WM_NEXTDLGCTL), Enter and Escape press the button the dialog rules choose
// (kDialogKeyMessage); the dialog manager keeps the rest (mnemonics, arrows, Space).
bool HandledAsDialogKey(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  if (!root || !GetPropW(root, kDialogKeysProperty)) return false;
  if (IsTabForTheWindow(msg)) {
    SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SendMessageW(root, WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
    return true;
  }
  if (IsEnterOrEscapeForTheWindow(msg)) {
    SendMessageW(root, kDialogKeyMessage, msg.wParam, 0);
    return true;
  }
  return IsDialogMessageW(root, &msg);
}

void Dispatch(MSG& msg) {
  if (HandledAsDialogKey(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

}  // namespace

namespace win32 {

void SettlePending() {
  InvalidateChangedSurfaces();
  StopTimersLeftRunning();
}

std::optional<int> DrainMessages() {
  MSG msg;
  for (;;) {
    SettlePending();
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return std::nullopt;
    if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
    Dispatch(msg);
  }
}

}  // namespace win32

void PumpEvents() {
  // The quit request stays for the event loop that is to end.
  if (const auto quit = win32::DrainMessages()) PostQuitMessage(*quit);
}

int RunEventLoop() {
  MSG msg;
  for (;;) {
    win32::SettlePending();
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got == -1) return -1;
    Dispatch(msg);
  }
}

void QuitEventLoop(int exitCode) { PostQuitMessage(exitCode); }

// The session's end comes to every window as WM_ENDSESSION already.
void CloseWindowsOnEndRequests() {}

}  // namespace platform
