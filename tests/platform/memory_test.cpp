// The system's memory figures and the one block the cleaner commits.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/memory.h"

namespace {

// Holds the system's memory figures to loose limits, as they differ between machines, then takes
// MemoryBlock through commit, fill, release and move. A block converts to false when it holds
// nothing, so tests check that before they use its data. Marker bytes of 0xAB at chosen offsets
// show afterwards which parts a fill reached.
constexpr std::uint64_t kMiB = 1024 * 1024;

TEST(MemoryStatus, FiguresAreSane) {
  const platform::MemoryStatus status = platform::GetMemoryStatus();
  EXPECT_GT(status.totalPhys, 16 * kMiB);
  EXPECT_GT(status.availPhys, 0u);
  EXPECT_LE(status.availPhys, status.totalPhys);
  EXPECT_GT(status.availCommit, 0u);
}

TEST(MemoryBlock, CommitsFillsAndDecommits) {
  platform::MemoryBlock block = platform::MemoryBlock::Commit(16 * kMiB);
  ASSERT_TRUE(block);
  EXPECT_EQ(block.size(), 16 * kMiB);
  // Volatile keeps the compiler from dropping the marker writes or assuming what the reads return.
  auto* bytes = static_cast<volatile unsigned char*>(block.data());
  // The first and last byte are included, so a fill that starts late or stops early is noticed.
  const std::uint64_t probes[] = {0, 4096, 8 * kMiB + 123, 16 * kMiB - 1};
  for (auto at : probes) bytes[at] = 0xAB;
  block.FillZero();
  for (auto at : probes) EXPECT_EQ(bytes[at], 0) << at;
  block.Decommit();
  EXPECT_FALSE(block);
  EXPECT_EQ(block.size(), 0u);
  block.Decommit();  // twice is harmless
}

TEST(MemoryBlock, FillZeroOfARangeWritesThatRangeAlone) {
  platform::MemoryBlock block = platform::MemoryBlock::Commit(4 * kMiB);
  ASSERT_TRUE(block);
  auto* bytes = static_cast<volatile unsigned char*>(block.data());
  // Each pair sits on either side of a MiB boundary, so a range off by one byte at either end
  // shows.
  const std::uint64_t probes[] = {0, kMiB - 1, kMiB, 2 * kMiB - 1, 2 * kMiB, 4 * kMiB - 1};
  for (auto at : probes) bytes[at] = 0xAB;
  block.FillZero(kMiB, kMiB);
  const unsigned char expected[] = {0xAB, 0xAB, 0, 0, 0xAB, 0xAB};
  for (std::size_t i = 0; i < std::size(probes); ++i)
    EXPECT_EQ(bytes[probes[i]], expected[i]) << probes[i];
  // A range that leaves the block is not filled at all.
  block.FillZero(3 * kMiB, 2 * kMiB);
  block.FillZero(5 * kMiB, 1);
  // This byte lies within 3 to 5 MiB, so a fill merely clipped to the block would have cleared it.
  EXPECT_EQ(bytes[4 * kMiB - 1], 0xAB);
}

TEST(MemoryBlock, RangesGivenBackThenTheWholeBlock) {
  platform::MemoryBlock block = platform::MemoryBlock::Commit(4 * kMiB);
  ASSERT_TRUE(block);
  block.FillZero();
  block.DecommitRange(0, kMiB);
  block.DecommitRange(kMiB, 3 * kMiB);
  block.DecommitRange(3 * kMiB, 2 * kMiB);  // leaves the block: ignored
  // All 4 MiB have been given back in ranges, yet the block keeps its size and stays true until
  // Decommit.
  EXPECT_TRUE(block);
  EXPECT_EQ(block.size(), 4 * kMiB);
  block.Decommit();
  EXPECT_FALSE(block);
}

TEST(MemoryBlock, ImpossibleSizesGiveAnEmptyBlock) {
  // The last is the largest 64-bit value, where rounding up to a whole page would wrap round.
  const std::uint64_t sizes[] = {0, std::uint64_t{1} << 62, ~std::uint64_t{0}};
  for (auto bytes : sizes) {
    platform::MemoryBlock block = platform::MemoryBlock::Commit(bytes);
    EXPECT_FALSE(block) << bytes;
    EXPECT_EQ(block.data(), nullptr) << bytes;
  }
}

TEST(MemoryBlock, MoveHandsTheBlockOver) {
  platform::MemoryBlock first = platform::MemoryBlock::Commit(kMiB);
  ASSERT_TRUE(first);
  void* data = first.data();
  platform::MemoryBlock second = std::move(first);
  // The source ends up empty, and the same address in the target shows that nothing was copied.
  EXPECT_FALSE(first);
  EXPECT_EQ(second.data(), data);
  platform::MemoryBlock third;
  third = std::move(second);
  EXPECT_FALSE(second);
  EXPECT_EQ(third.data(), data);
  EXPECT_EQ(third.size(), kMiB);
}

}  // namespace
