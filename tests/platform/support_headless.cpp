// The headless backend's support: a posted event, getrusage, and a recorded button.
#include <sys/resource.h>

#include "platform/headless/headless.h"
#include "wait_support.h"

namespace platform_test {

// Empty because the posted event holds the action; the type must still be complete for
// make_unique.
struct DuringNextWait::Impl {};

DuringNextWait::DuringNextWait(std::function<void()> action) : impl_(std::make_unique<Impl>()) {
  // No handle to the post is kept, so whatever the action captures must stay valid until it runs.
  platform::headless::PostEvent(std::move(action));
}

DuringNextWait::~DuringNextWait() = default;

double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // 2 s and 500000 µs give 2.5.
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void PressButton(platform::Button& button) { platform::headless::Click(button); }

bool FramesAreTheWindowManagers() { return false; }

}  // namespace platform_test
