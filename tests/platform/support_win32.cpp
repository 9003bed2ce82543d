// The Win32 backend's support: a timer that ticks once inside the wait, GetProcessTimes, and a
// button's click notification.
#include <windows.h>

#include "platform/timer.h"
#include "platform/win32/native_handle.h"
#include "wait_support.h"

namespace platform_test {

struct DuringNextWait::Impl {
  platform::Timer timer;
};

DuringNextWait::DuringNextWait(std::function<void()> action) : impl_(std::make_unique<Impl>()) {
  platform::Timer& timer = impl_->timer;
  timer.onTick = [&timer, action = std::move(action)] {
    timer.SetEnabled(false);
    action();
  };
  timer.SetInterval(50);
  timer.SetEnabled(true);
}

DuringNextWait::~DuringNextWait() = default;

double ProcessCpuSeconds() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto seconds = [](const FILETIME& t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// The notification a click sends; it needs neither the pointer nor an active window.
void PressButton(platform::Button& button) {
  const HWND hwnd = platform::win32::NativeHandle(button);
  SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED),
               reinterpret_cast<LPARAM>(hwnd));
}

bool FramesAreTheWindowManagers() { return false; }

}  // namespace platform_test
