// The Win32 backend's support: a timer that ticks once inside the wait, and GetProcessTimes.
#include <windows.h>

#include "platform/timer.h"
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

}  // namespace platform_test
