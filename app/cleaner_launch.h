// Starting the cleaner and waiting for it while the meter's windows stay responsive, and what
// the last cleaning gave back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace tavik {

// Starts the cleaner with "-g" and the size, without taking the focus, and returns when it
// has ended, however it ended. False when it could not be started. A size the system cannot
// supply at the start is refused by the cleaner, which ends as after a cleaning; the meter
// applies the same rule to the same figures and records the cleaning as skipped.
bool RunCleaner(const std::string& memClnPath, std::int32_t memClnSZ);

// The change in available memory, in bytes, from just before the cleaner started to the
// first sample after it ended (negative when it gave nothing back), and when it ended. A
// skipped one (the size could not be supplied) has no change. Once a minute has passed since
// it ended, the first sample then measures what remains: available memory then less just
// before the start, and the bytes the system read back meanwhile (where it counts them).
struct CleaningResult {
  std::int64_t availChange = 0;
  platform::TimeOfDay endedAt;
  bool skippedForWantOfMemory = false;
  std::optional<std::int64_t> availChangeAfterMinute;
  std::optional<std::uint64_t> readBackInMinute;
};

inline constexpr long long kCleaningSettleMs = 60 * 1000;

// The last cleaning of this run once a sample has measured it; none before that.
std::optional<CleaningResult> LastCleaningResult();
// Each sample of the sampling cycle comes here: the first after a cleaning ended measures it,
// the first a minute after its end what remains.
void MeasureCleaning(std::uint64_t availPhys);
// When the cleanings of the last ten minutes ended (the monotonic clock), oldest first; at
// most the last kRecentCleanings.
inline constexpr std::size_t kRecentCleanings = 32;
std::vector<long long> RecentCleanings();
// As at the program's start: no cleaning has run.
void ForgetCleanings();

}  // namespace tavik
