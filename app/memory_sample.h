// Taking a memory sample and what is derived from it.
#pragma once
#include <cstdint>

#include "app/state.h"

namespace tavik {

// Fills TotalPhys and AvailPhys from the system and computes MemUse.
void TakeSample(MemorySample& sample);

// The physical memory in use: total less available, never below 0.
std::uint64_t UsedPhys(const MemorySample& sample);
// The same as a percentage of the total, unrounded; 0 when the total is 0.
double UsePercent(const MemorySample& sample);

// (total - available) / total * 100, rounded halves to even; 0 when total is 0.
std::int32_t ComputeMemUse(std::uint64_t totalPhys, std::uint64_t availPhys);

// The needle's scale step: usage / 2 + zero position, rounded halves to even. Wider than 16
// bits, as the scale's own steps are: a zero position near 32767 must not wrap.
std::int32_t ComputePinPos(std::int32_t memUse, std::int16_t zeroPinPos);

// Ten cleaning sizes, multiples of 8 MiB near each tenth of the memory.
CleanSizeTable BuildMemClnSZList(std::uint64_t totalPhys);

}  // namespace tavik
