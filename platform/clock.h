// The local time of day, for figures that say when something happened, and a clock that only
// goes forward, for how long ago something happened.
#pragma once

namespace platform {

struct TimeOfDay {
  int hour = 0;    // 0 .. 23
  int minute = 0;  // 0 .. 59
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

TimeOfDay LocalTimeOfDay();

// Milliseconds since some fixed moment (the system's start, say); never goes back.
long long MonotonicMilliseconds();

}  // namespace platform
