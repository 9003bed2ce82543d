// Timers on virtual time: they tick only when a test advances the clock or the event loop
// sleeps until the next tick.
#include "platform/timer.h"

#include <algorithm>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/system.h"

namespace platform {

struct Timer::Impl {
  Timer* owner = nullptr;
  int interval = 0;
  bool enabled = false;
  bool running = false;  // its handler is on the stack
  long long due = 0;
};

namespace {

// Live timers in order of creation, so that ticks due at the same time run in that order.
std::vector<Timer::Impl*>& Timers() {
  static std::vector<Timer::Impl*> timers;
  return timers;
}

bool Alive(const Timer::Impl* timer) {
  const auto& timers = Timers();
  return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

bool Ticking(const Timer::Impl* timer) { return timer->enabled && timer->interval > 0; }

Timer::Impl* NextDueBy(long long time) {
  Timer::Impl* next = nullptr;
  for (Timer::Impl* timer : Timers())
    if (Ticking(timer) && timer->due <= time && (!next || timer->due < next->due)) next = timer;
  return next;
}

void Fire(Timer::Impl* timer) {
  timer->running = true;
  // A copy: the handler may replace onTick or destroy the timer itself.
  const std::function<void()> tick = timer->owner->onTick;
  if (tick) tick();
  if (Alive(timer)) timer->running = false;
}

}  // namespace

Timer::Timer() : impl_(std::make_unique<Impl>()) {
  impl_->owner = this;
  Timers().push_back(impl_.get());
}

Timer::~Timer() {
  auto& timers = Timers();
  timers.erase(std::remove(timers.begin(), timers.end(), impl_.get()), timers.end());
}

bool Timer::SetInterval(int milliseconds) {
  if (milliseconds < 1) return false;
  impl_->interval = milliseconds;
  if (impl_->enabled) impl_->due = headless::Now() + milliseconds;
  return true;
}

int Timer::Interval() const { return impl_->interval; }

void Timer::SetEnabled(bool enabled) {
  if (enabled && !impl_->enabled) impl_->due = headless::Now() + impl_->interval;
  impl_->enabled = enabled;
}

bool Timer::Enabled() const { return impl_->enabled; }

namespace headless {

namespace detail {

void RestartTimersAtZero() {
  for (Timer::Impl* timer : Timers()) timer->due = timer->interval;
}

std::optional<long long> NextTickTime() {
  std::optional<long long> next;
  for (const Timer::Impl* timer : Timers())
    if (Ticking(timer) && (!next || timer->due < *next)) next = timer->due;
  return next;
}

}  // namespace detail

void AdvanceTime(int milliseconds) {
  long long& now = detail::TheSystem().now;
  const long long target = now + std::max(milliseconds, 0);
  while (Timer::Impl* timer = NextDueBy(target)) {
    now = std::max(now, timer->due);
    timer->due += timer->interval;
    if (!timer->running) Fire(timer);
  }
  now = std::max(now, target);
}

}  // namespace headless

}  // namespace platform
