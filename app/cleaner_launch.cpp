#include "app/cleaner_launch.h"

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
};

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
  if (refused) {
    record.last = CleaningResult{0, record.endedAt, true};
    record.availBefore.reset();
  } else {
    record.availBefore = before.availPhys;
  }
  return true;
}

std::optional<CleaningResult> LastCleaningResult() { return Record().last; }

void MeasureCleaning(std::uint64_t availPhys) {
  CleaningRecord& record = Record();
  if (!record.availBefore) return;
  record.last = CleaningResult{
      static_cast<std::int64_t>(availPhys) - static_cast<std::int64_t>(*record.availBefore),
      record.endedAt};
  record.availBefore.reset();
}

void ForgetCleanings() { Record() = CleaningRecord{}; }

}  // namespace tavik
