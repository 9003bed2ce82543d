// The timer's own rules, the same on every backend: which intervals it takes, when a tick
// reaches the handler, and that the handler may drop its own timer.
#include "platform/timer.h"

namespace platform {

bool Timer::SetInterval(int milliseconds) {
  if (milliseconds < 1) return false;
  interval_ = milliseconds;
  IntervalChanged();
  return true;
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  EnabledChanged();
}

bool Timer::RaiseTick() {
  if (handlerRuns_ || !enabled_ || !onTick) return true;
  // A copy: destroying the timer or assigning onTick would destroy the running handler.
  const std::function<void()> tick = onTick;
  bool gone = false;
  lifetime_.gone = &gone;
  handlerRuns_ = true;
  tick();
  if (gone) return false;
  lifetime_.gone = nullptr;
  handlerRuns_ = false;
  return true;
}

}  // namespace platform
