// Starting the cleaner and waiting for it while the meter's windows stay responsive, and what
// the last cleaning gave back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"

namespace tavik {

// Starts the cleaner with "-g" and the size, without taking the focus, and returns when it
// has ended, however it ended. False when it could not be started.
bool RunCleaner(const std::string& memClnPath, std::int32_t memClnSZ);

// The change in available memory, in bytes, from just before the cleaner started to the
// first sample after it ended (negative when it gave nothing back), and when it ended.
struct CleaningResult {
  std::int64_t availChange = 0;
  platform::TimeOfDay endedAt;
};

// The last cleaning of this run once a sample has measured it; none before that.
std::optional<CleaningResult> LastCleaningResult();
// Each sample of the sampling cycle comes here: the first after a cleaning ended measures it.
void MeasureCleaning(std::uint64_t availPhys);
// As at the program's start: no cleaning has run.
void ForgetCleanings();

}  // namespace tavik
