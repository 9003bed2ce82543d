// The local time of day from the C library, in the user's time zone.
#include "platform/clock.h"

#include <ctime>

namespace platform {

TimeOfDay LocalTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!::localtime_r(&now, &local)) return {};
  return TimeOfDay{local.tm_hour, local.tm_min};
}

}  // namespace platform
