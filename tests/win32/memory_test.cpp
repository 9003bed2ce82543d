// The memory status figures and the cleaner's block on the system's virtual memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/memory.h"
#include "support.h"

namespace {

// Describes the run of pages with like attributes that starts at the address's page. If the query
// fails, the zeroed State matches none of the MEM_ values, so the expectations fail too.
MEMORY_BASIC_INFORMATION Query(const void* address) {
  MEMORY_BASIC_INFORMATION info{};
  VirtualQuery(address, &info, sizeof(info));
  return info;
}

TEST(MemoryStatus, ComesFromTheExtendedStatus) {
  MEMORYSTATUSEX system{};
  // The call fails unless the size is set beforehand.
  system.dwLength = sizeof(system);
  ASSERT_TRUE(GlobalMemoryStatusEx(&system));
  const platform::MemoryStatus status = platform::GetMemoryStatus();
  // The total is the same in both calls and can be compared exactly. The available figures move
  // between calls, so they are only bounded.
  EXPECT_EQ(status.totalPhys, system.ullTotalPhys);
  EXPECT_GT(status.totalPhys, 0u);
  EXPECT_GT(status.availPhys, 0u);
  EXPECT_LE(status.availPhys, status.totalPhys);
  // The page file's figure, which counts free RAM too, not the physical one.
  EXPECT_GT(status.availCommit, 0u);
  EXPECT_LE(status.availCommit, system.ullTotalPageFile);
}

TEST(MemoryBlock, IsCommittedUncachedAndWritable) {
  constexpr std::uint64_t kBytes = 4u << 20;
  platform::MemoryBlock block = platform::MemoryBlock::Commit(kBytes);
  ASSERT_TRUE(block);
  EXPECT_EQ(block.size(), kBytes);
  const MEMORY_BASIC_INFORMATION info = Query(block.data());
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_COMMIT));
  EXPECT_EQ(info.Protect, static_cast<DWORD>(PAGE_NOCACHE | PAGE_READWRITE));
  // At least, not equal: the size is in whole pages, and the run may take in like pages next to
  // the block.
  EXPECT_GE(info.RegionSize, kBytes);
}

TEST(MemoryBlock, FillZeroWritesEveryByte) {
  constexpr std::size_t kBytes = 1u << 20;
  platform::MemoryBlock block = platform::MemoryBlock::Commit(kBytes);
  ASSERT_TRUE(block);
  auto* bytes = static_cast<unsigned char*>(block.data());
  // Fresh pages come zeroed from the system, so without this pattern a FillZero that did nothing
  // would pass.
  std::memset(bytes, 0xA5, kBytes);
  block.FillZero();
  std::size_t nonZero = 0;
  for (std::size_t i = 0; i < kBytes; ++i) nonZero += bytes[i] != 0;
  EXPECT_EQ(nonZero, 0u);
}

TEST(MemoryBlock, DecommitGivesTheRangeBack) {
  platform::MemoryBlock block = platform::MemoryBlock::Commit(1u << 20);
  ASSERT_TRUE(block);
  // Kept aside because the block forgets its address on Decommit.
  void* address = block.data();
  block.Decommit();
  EXPECT_FALSE(block);
  EXPECT_EQ(block.size(), 0u);
  // MEM_FREE rather than MEM_RESERVE: the address range itself is released, not just its memory.
  EXPECT_EQ(Query(address).State, static_cast<DWORD>(MEM_FREE));
}

TEST(MemoryBlock, ARangeGivenBackIsDecommittedAndTheRestStaysCommitted) {
  constexpr std::uint64_t kMiB = 1u << 20;
  platform::MemoryBlock block = platform::MemoryBlock::Commit(4 * kMiB);
  ASSERT_TRUE(block);
  auto* base = static_cast<char*>(block.data());
  block.FillZero(0, 4 * kMiB);
  // Takes an offset and a length, so 1 to 3 MiB goes. That leaves a committed head of 1 MiB, a
  // reserved middle of 2 and a committed tail from 3 MiB on.
  block.DecommitRange(kMiB, 2 * kMiB);
  const MEMORY_BASIC_INFORMATION head = Query(base);
  const MEMORY_BASIC_INFORMATION middle = Query(base + kMiB);
  const MEMORY_BASIC_INFORMATION tail = Query(base + 3 * kMiB);
  EXPECT_EQ(head.State, static_cast<DWORD>(MEM_COMMIT));
  EXPECT_EQ(head.RegionSize, kMiB);
  EXPECT_EQ(middle.State, static_cast<DWORD>(MEM_RESERVE));
  EXPECT_EQ(middle.RegionSize, 2 * kMiB);
  EXPECT_EQ(tail.State, static_cast<DWORD>(MEM_COMMIT));
  // The hole does not stop the whole range from being released from its base.
  block.Decommit();
  EXPECT_EQ(Query(base).State, static_cast<DWORD>(MEM_FREE));
}

TEST(MemoryBlock, DestructorReleasesAndMoveTransfers) {
  void* address = nullptr;
  {
    platform::MemoryBlock first = platform::MemoryBlock::Commit(1u << 20);
    ASSERT_TRUE(first);
    address = first.data();
    platform::MemoryBlock second = std::move(first);
    // The source is read after the move on purpose: it must be empty, so that only second releases
    // the range when both are destroyed.
    EXPECT_FALSE(first);
    EXPECT_EQ(second.data(), address);
    EXPECT_EQ(Query(address).State, static_cast<DWORD>(MEM_COMMIT));
  }
  EXPECT_EQ(Query(address).State, static_cast<DWORD>(MEM_FREE));
}

struct RefusedCase {
  const char* name;
  std::uint64_t bytes;
};

// Cut to 32 bits, the last size would be 4096 and a single page would be granted, so it catches a
// size narrowed before it is checked.
const RefusedCase kRefusedCases[] = {
    {"Zero", 0},
    {"BeyondAnyAddressSpace", std::uint64_t{1} << 62},
    {"Largest", std::numeric_limits<std::uint64_t>::max()},
    {"BeyondThirtyTwoBits", (std::uint64_t{1} << 32) + 4096},
};

class Refused : public testing::TestWithParam<RefusedCase> {};

TEST_P(Refused, GivesAnEmptyBlock) {
  // Only this row depends on the process: in 64 bits, 4 GiB and a page is an ordinary request.
  if (sizeof(SIZE_T) == 8 && GetParam().bytes == (std::uint64_t{1} << 32) + 4096)
    GTEST_SKIP() << "a 64-bit process may well commit that much";
  const platform::MemoryBlock block = platform::MemoryBlock::Commit(GetParam().bytes);
  EXPECT_FALSE(block);
  EXPECT_EQ(block.data(), nullptr);
  EXPECT_EQ(block.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(MemoryBlock, Refused, testing::ValuesIn(kRefusedCases),
                         win32test::NameOf());

}  // namespace
