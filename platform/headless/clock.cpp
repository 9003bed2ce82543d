// The local time of day on the virtual clock, unless a test sets it.
#include "platform/clock.h"

#include "platform/headless/headless.h"
#include "platform/headless/system.h"

namespace platform {

TimeOfDay LocalTimeOfDay() {
  const headless::detail::System& system = headless::detail::TheSystem();
  if (system.timeOfDay) return *system.timeOfDay;
  const long long minutes = system.now / 60000;
  return TimeOfDay{static_cast<int>(minutes / 60 % 24), static_cast<int>(minutes % 60)};
}

long long MonotonicMilliseconds() { return headless::detail::TheSystem().now; }

namespace headless {

void SetTimeOfDay(std::optional<TimeOfDay> time) { detail::TheSystem().timeOfDay = time; }

}  // namespace headless

}  // namespace platform
