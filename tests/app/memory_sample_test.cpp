/*
 * Checks the usage percentage, the pin position and the table of cleaning sizes against fixed
 * figures. The tested functions work from their arguments alone, so no meter is started.
 */
#include <gtest/gtest.h>

#include "app/memory_sample.h"

namespace tavik {
namespace {

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;

struct UseCase {
  std::uint64_t total, avail;
  std::int32_t memUse;
};

TEST(MemUse, RoundsHalvesToEvenAndHoldsTodaysMemory) {
  const UseCase cases[] = {
      {134217728, 41943040, 69},    // 68.75
      {134217728, 117440512, 12},   // exactly 12.5
      {8 * kGiB, 2 * kGiB, 75},     // beyond 32 bits
      {64 * kGiB, 64 * kGiB, 0},
      {64 * kGiB, 0, 100},
      {0, 0, 0},                    // no figures: no division by zero
  };
  for (const auto& c : cases)
    EXPECT_EQ(ComputeMemUse(c.total, c.avail), c.memUse) << c.total << " " << c.avail;
}

// The sum is rounded once, halves to even: 35 gives 17.5 + 35 = 52.5, so 52, while 37 gives 53.5,
// so 54. A usage of 65536 + 10 must count as 10.
TEST(PinPos, HalfOfTheUsagePlusTheZeroPosition) {
  const struct {
    std::int32_t memUse;
    std::int16_t zero;
    std::int32_t pinPos;
  } cases[] = {{0, 35, 35},  {35, 35, 52}, {37, 35, 54}, {100, 35, 85}, {12, 35, 41},
               {55, 35, 62}, {57, 35, 64}, {56, 35, 63}, {100, 0, 50},  {65536 + 10, 35, 40},
               // Past 16 bits, as the scale's steps go: no wrap.
               {50, 32760, 32785}, {100, 32767, 32817}, {0, -32768, -32768}};
  for (const auto& c : cases)
    EXPECT_EQ(ComputePinPos(c.memUse, c.zero), c.pinPos) << c.memUse << " " << c.zero;
}

// Slot n is n tenths of the memory rounded to a multiple of 8 MB, or 0 if it would repeat the slot
// just before it. With 32 MB, slots 4 to 6 all round to 16: slot 5 becomes 0, and slot 6 keeps its
// 16 because its neighbour now holds 0.
TEST(MemClnSZList, TablesForSomeMemorySizes) {
  const struct {
    std::uint64_t mb;
    CleanSizeTable slots;
  } cases[] = {
      {32, {0, 8, 0, 16, 0, 16, 24, 0, 32, 0}},
      {40, {0, 8, 16, 0, 16, 24, 32, 0, 32, 40}},  // 0.5 rounds to 0
      {64, {8, 16, 0, 24, 32, 40, 48, 0, 56, 64}},
      {96, {8, 16, 32, 40, 48, 56, 64, 80, 88, 96}},
      {128, {16, 24, 40, 48, 64, 80, 88, 104, 112, 128}},
      {256, {24, 48, 80, 104, 128, 152, 176, 208, 232, 256}},
      {512, {48, 104, 152, 208, 256, 304, 360, 408, 464, 512}},
      {16384, {1640, 3280, 4912, 6552, 8192, 9832, 11472, 13104, 14744, 16384}},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildMemClnSZList(c.mb * kMiB), c.slots) << c.mb;
}

}  // namespace
}  // namespace tavik
