/*
 * Takes the system's total and available memory and derives the usage percentage, the needle's
 * step and the cleaning sizes from them. TakeSample stores both figures before MemUse is computed
 * from them; the other functions keep no state.
 */
#include "app/memory_sample.h"

#include "platform/convert.h"
#include "platform/memory.h"

namespace tavik {

void TakeSample(MemorySample& sample) {
  const platform::MemoryStatus status = platform::GetMemoryStatus();
  sample.TotalPhys = status.totalPhys;
  sample.AvailPhys = status.availPhys;
  sample.MemUse = ComputeMemUse(sample.TotalPhys, sample.AvailPhys);
}

std::uint64_t UsedPhys(const MemorySample& sample) {
  return sample.TotalPhys > sample.AvailPhys ? sample.TotalPhys - sample.AvailPhys : 0;
}

double UsePercent(const MemorySample& sample) {
  if (sample.TotalPhys == 0) return 0;
  return static_cast<double>(UsedPhys(sample)) / static_cast<double>(sample.TotalPhys) * 100.0;
}

std::int32_t ComputeMemUse(std::uint64_t totalPhys, std::uint64_t availPhys) {
  if (totalPhys == 0) return 0;
  // The signed cast turns a wrapped difference negative: total 100 with 110 available gives -10
  // percent, where UsedPhys gives 0.
  const double used = static_cast<double>(static_cast<std::int64_t>(totalPhys - availPhys));
  return static_cast<std::int32_t>(
      platform::RoundHalfEven(used / static_cast<double>(totalPhys) * 100));
}

std::int32_t ComputePinPos(std::int32_t memUse, std::int16_t zeroPinPos) {
  // With zero position 35, usage 45 gives 57.5, so 58; usage 47 gives 58.5, also 58.
  const auto low16 = static_cast<std::int16_t>(memUse);
  return static_cast<std::int32_t>(platform::RoundHalfEven(low16 / 2.0 + zeroPinPos));
}

CleanSizeTable BuildMemClnSZList(std::uint64_t totalPhys) {
  CleanSizeTable table{};
  const double mb = platform::RoundHalfEven(static_cast<double>(totalPhys) / 1024 / 1024);
  for (int i = 0; i < 10; ++i) {
    // For 1000 MiB the first slot is 12.5 eighths, rounded to 12, so 96.
    const double b = platform::RoundHalfEven(mb / 10 * (i + 1) / 8);
    // The slot stays 0: at 40 MiB the first is 0.5, rounded to 0.
    if (b == 0) continue;
    const auto v = static_cast<std::int32_t>(b * 8);
    // Only the slot right before is compared: a size can recur after an empty slot.
    if (i == 0 || v != table[i - 1]) table[i] = v;
  }
  return table;
}

}  // namespace tavik
