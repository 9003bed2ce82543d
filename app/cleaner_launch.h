// Starting the cleaner and waiting for it while the meter's windows stay responsive, and what
// the last cleaning gave back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace tavik {

// Starts the cleaner with "-g" and the size, without taking the focus, and returns when it
// has ended, however it ended. False when it could not be started. A size the system cannot
// supply at the start is refused by the cleaner, which ends as after a cleaning; the meter
// applies the same rule to the same figures and records the cleaning as skipped.
bool RunCleaner(const std::string& memClnPath, std::int32_t memClnSZ);

// The change in available memory, in bytes, from just before the cleaner started to the
// first sample after it ended (negative when it gave nothing back), and when it ended. A
// skipped one (the size could not be supplied) has no change.
struct CleaningResult {
  std::int64_t availChange = 0;
  platform::TimeOfDay endedAt;
  bool skippedForWantOfMemory = false;
};

// The last cleaning of this run once a sample has measured it; none before that.
std::optional<CleaningResult> LastCleaningResult();
// Each sample of the sampling cycle comes here: the first after a cleaning ended measures it.
void MeasureCleaning(std::uint64_t availPhys);
// As at the program's start: no cleaning has run.
void ForgetCleanings();

}  // namespace tavik
