// The message pump: dispatching what is queued, and the event loop of the programs.
#include "platform/events.h"

#include "platform/win32/message_pump.h"
#include "platform/win32/window_impl.h"

namespace platform {

namespace {

// Keys for a window with push buttons go to the dialog manager: Enter presses the default.
bool HandledAsDialogKey(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  const HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  return root && GetPropW(root, kDialogKeysProperty) && IsDialogMessageW(root, &msg);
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

}  // namespace platform
