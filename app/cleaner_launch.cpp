#include "app/cleaner_launch.h"

#include <deque>

#include "platform/memory.h"
#include "platform/process.h"

namespace tavik {

namespace {

// Program-wide, as the cleanings are: the menu's and the automatic rule's alike.
struct CleaningRecord {
  std::optional<CleaningResult> last;
  // A cleaning ended and awaits its sample: the figure before it, and when it ended.
  std::optional<std::uint64_t> availBefore;
  platform::TimeOfDay endedAt;
  // The last measured one awaits its sample a minute after its end.
  std::optional<std::uint64_t> settlingFrom;  // available bytes before it started
  long long endedAtMs = 0;
  std::optional<std::uint64_t> readBackAtEnd;
  std::deque<long long> recentEnds;
};

constexpr long long kRecentSpanMs = 10 * 60 * 1000;

CleaningRecord& Record() {
  static CleaningRecord record;
  return record;
}

}  // namespace

bool RunCleaner(const std::string& memClnPath, std::int32_t memClnSZ) {
  const platform::MemoryStatus before = platform::GetMemoryStatus();
  // The figures the cleaner reads an instant later: a size it would refuse now is a skip.
  const std::uint64_t bytes = platform::CleanBytes(memClnSZ);
  const bool refused = bytes != 0 && !platform::SystemCanSupply(bytes, before);
  auto cleaner = platform::ChildProcess::Start(memClnPath, {"-g", std::to_string(memClnSZ)},
                                               platform::ShowStyle::NormalNoActivate);
  if (!cleaner) return false;
  cleaner->WaitPumpingEvents();
  // A cleaning started inside this wait ended first; the one that ends last is told.
  CleaningRecord& record = Record();
  record.endedAt = platform::LocalTimeOfDay();
  record.endedAtMs = platform::MonotonicMilliseconds();
  record.recentEnds.push_back(record.endedAtMs);
  if (record.recentEnds.size() > kRecentCleanings) record.recentEnds.pop_front();
  record.settlingFrom.reset();
  if (refused) {
    record.last = CleaningResult{};
    record.last->endedAt = record.endedAt;
    record.last->skippedForWantOfMemory = true;
    record.availBefore.reset();
  } else {
    record.availBefore = before.availPhys;
    record.readBackAtEnd = platform::BytesReadBack();
  }
  return true;
}

std::optional<CleaningResult> LastCleaningResult() { return Record().last; }

void MeasureCleaning(std::uint64_t availPhys) {
  CleaningRecord& record = Record();
  if (record.availBefore) {
    record.last = CleaningResult{};
    record.last->availChange =
        static_cast<std::int64_t>(availPhys) - static_cast<std::int64_t>(*record.availBefore);
    record.last->endedAt = record.endedAt;
    record.settlingFrom = record.availBefore;
    record.availBefore.reset();
  }
  if (!record.settlingFrom ||
      platform::MonotonicMilliseconds() - record.endedAtMs < kCleaningSettleMs)
    return;
  record.last->availChangeAfterMinute =
      static_cast<std::int64_t>(availPhys) - static_cast<std::int64_t>(*record.settlingFrom);
  const auto readBack = platform::BytesReadBack();
  if (readBack && record.readBackAtEnd && *readBack >= *record.readBackAtEnd)
    record.last->readBackInMinute = *readBack - *record.readBackAtEnd;
  record.settlingFrom.reset();
}

std::vector<long long> RecentCleanings() {
  CleaningRecord& record = Record();
  const long long now = platform::MonotonicMilliseconds();
  while (!record.recentEnds.empty() && now - record.recentEnds.front() > kRecentSpanMs)
    record.recentEnds.pop_front();
  return {record.recentEnds.begin(), record.recentEnds.end()};
}

void ForgetCleanings() { Record() = CleaningRecord{}; }

}  // namespace tavik
