// The local time of day from the system clock.
#include "platform/clock.h"

#include "platform/win32/win.h"

namespace platform {

TimeOfDay LocalTimeOfDay() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return TimeOfDay{now.wHour, now.wMinute};
}

long long MonotonicMilliseconds() { return static_cast<long long>(GetTickCount64()); }

}  // namespace platform
