// The local time of day, for figures that say when something happened.
#pragma once

namespace platform {

struct TimeOfDay {
  int hour = 0;    // 0 .. 23
  int minute = 0;  // 0 .. 59
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

TimeOfDay LocalTimeOfDay();

}  // namespace platform
