// Timers on virtual time: they tick only when a test advances the clock or the event loop
// sleeps until the next tick.
#include "platform/timer.h"

#include <algorithm>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/system.h"

namespace platform {

struct Timer::Impl {
  explicit Impl(Timer& timer) : owner(timer) {}
  Timer& owner;
  long long due = 0;

  bool Ticking() const { return owner.Enabled() && owner.Interval() > 0; }
  void StartInterval() { due = headless::Now() + owner.Interval(); }
  void Raise() { owner.RaiseTick(); }
};

namespace {

// Live timers in order of creation, so that ticks due at the same time run in that order.
std::vector<Timer::Impl*>& Timers() {
  static std::vector<Timer::Impl*> timers;
  return timers;
}

Timer::Impl* NextDueBy(long long time) {
  Timer::Impl* next = nullptr;
  for (Timer::Impl* timer : Timers())
    if (timer->Ticking() && timer->due <= time && (!next || timer->due < next->due)) next = timer;
  return next;
}

}  // namespace

Timer::Timer() : impl_(std::make_unique<Impl>(*this)) { Timers().push_back(impl_.get()); }

Timer::~Timer() { std::erase(Timers(), impl_.get()); }

void Timer::IntervalChanged() {
  if (enabled_) impl_->StartInterval();
}

void Timer::EnabledChanged() {
  if (enabled_) impl_->StartInterval();
}

namespace headless {

namespace detail {

void RestartTimersAtZero() {
  for (Timer::Impl* timer : Timers()) timer->due = timer->owner.Interval();
}

std::optional<long long> NextTickTime() {
  std::optional<long long> next;
  for (const Timer::Impl* timer : Timers())
    if (timer->Ticking() && (!next || timer->due < *next)) next = timer->due;
  return next;
}

}  // namespace detail

void AdvanceTime(int milliseconds) {
  long long& now = detail::TheSystem().now;
  const long long target = now + std::max(milliseconds, 0);
  // A tick due while its handler runs is skipped: the timer's own rule leaves it out.
  while (Timer::Impl* timer = NextDueBy(target)) {
    now = std::max(now, timer->due);
    timer->due += timer->owner.Interval();
    timer->Raise();
  }
  now = std::max(now, target);
}

}  // namespace headless

}  // namespace platform
