#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <ostream>
#include <vector>

#include "cleaner/clean_memory.h"
#include "cleaner/cleaner.h"
#include "cleaner/frm_title.h"
#include "fixture.h"

namespace sorbela {
namespace {

using tavik::testing::kMiB;

TEST(ParseCleanSize, TheArgumentTextAfterDashG) {
  // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Blanks may follow -g but not
  // precede it, and 2147483648, one above the 32-bit maximum, is refused rather than wrapped.
  const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
      {"-g 0", 0},          {"-g 64", 64},        {"-g64", 64},
      {"-g   64  ", 64},    {"-g 12.5", 12},      {"-g 13.5", 14},
      {"-g -5", -5},        {"-g 4096", 4096},    {"-g", std::nullopt},
      {"-g abc", std::nullopt}, {"-g 1x", std::nullopt}, {"-G 64", std::nullopt},
      {"g 64", std::nullopt},   {"", std::nullopt},      {"-g 2147483648", std::nullopt},
      {"-g " + std::string(5000, '7'), std::nullopt},    {" -g 64", std::nullopt},
  };
  for (const auto& [text, size] : cases) EXPECT_EQ(ParseCleanSize(text), size) << text;
}

TEST(CleanBytes, SixtyFourBitsAndZeroForThirtyTwo) {
  const std::pair<std::int32_t, std::uint64_t> cases[] = {
      {0, 32 * kMiB},          {64, 64 * kMiB},       {2047, 2047 * kMiB},
      {2048, 2048 * kMiB},     {4096, 4096 * kMiB},   {-1, 0},
      {2147483647, 2147483647ull * kMiB},             {-2147483647 - 1, 0},
  };
  for (const auto& [size, bytes] : cases) EXPECT_EQ(platform::CleanBytes(size), bytes) << size;
}

TEST(SystemCanSupply, KeepsAMarginOfFivePercent) {
  const platform::MemoryStatus status{1000 * kMiB, 400 * kMiB, 600 * kMiB};
  EXPECT_TRUE(platform::SystemCanSupply(550 * kMiB, status));
  EXPECT_FALSE(platform::SystemCanSupply(551 * kMiB, status));
  EXPECT_FALSE(platform::SystemCanSupply(1, {1000 * kMiB, 0, 50 * kMiB}));
}

TEST(FillThreadsFor, OnePer32MiBUpToOnePerProcessorAndEight) {
  const unsigned most = platform::WorkerCount(kMostFillThreads);
  // Only full 32 MiB steps add a thread: 63 MiB still gets one, 64 gets two. A smaller amount
  // above zero gets one as well. The larger rows are capped with most, since the processor count
  // differs between machines.
  const std::pair<std::uint64_t, unsigned> cases[] = {
      {0, 0u},
      {kMiB, 1u},
      {32 * kMiB, 1u},
      {63 * kMiB, 1u},
      {64 * kMiB, std::min(2u, most)},
      {256 * kMiB, std::min(8u, most)},
      {100000 * kMiB, most},
  };
  for (const auto& [bytes, threads] : cases) EXPECT_EQ(FillThreadsFor(bytes), threads) << bytes;
  EXPECT_LE(most, 8u);
}

class Cleaner : public tavik::testing::HeadlessTest {};

TEST_F(Cleaner, CommitsFillsAndGivesBackTheAskedSize) {
  platform::headless::SetMemoryStatus(std::nullopt);  // the real machine
  // The notice depends on the argument's form, not on the amount: "-g -5" parses, so the notice
  // shows though nothing is committed, while text that does not parse shows none.
  const struct {
    std::string args;
    bool shown;
    std::uint64_t committed;
  } cases[] = {
      {"-g 16", true, 16 * kMiB}, {"-g 0", true, 32 * kMiB}, {"-g8", true, 8 * kMiB},
      {"-g", false, 0},           {"-g abc", false, 0},      {"-G 64", false, 0},
      {"", false, 0},             {"-g -5", true, 0},
  };
  for (const auto& c : cases) {
    const CleanReport report = RunCleanerProgram(c.args);
    EXPECT_EQ(report.noticeShown, c.shown) << c.args;
    EXPECT_EQ(report.committedBytes, c.committed) << c.args;
  }
  // The notice is gone when the program is done.
  EXPECT_TRUE(platform::headless::Windows().empty());
}

TEST_F(Cleaner, ARequestBeyondWhatTheSystemCanBackCommitsNothing) {
  platform::headless::SetMemoryStatus(std::nullopt);
  const platform::MemoryStatus real = platform::GetMemoryStatus();
  // In MiB, as the argument counts. Twice the physical memory has to fail the supply check, yet
  // the notice still appears.
  const auto twiceTotal = static_cast<std::int32_t>(2 * real.totalPhys / kMiB);
  const CleanReport report = RunCleanerProgram("-g " + std::to_string(twiceTotal));
  EXPECT_TRUE(report.noticeShown);
  EXPECT_EQ(report.committedBytes, 0u);
}

TEST_F(Cleaner, TheNoticeIsCentredRedAndYellowOnTopAndNotInTheTaskbar) {
  FrmTitle notice;
  notice.Show();
  platform::Window& w = notice.window();
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(platform::headless::ShownInTaskbar(w));
  EXPECT_TRUE(w.TopMost());
  EXPECT_EQ(w.Bounds(), (platform::Rect{444, 376, 580, 391}));  // 136 x 15 on 1024 x 768
  EXPECT_EQ(w.surface().BackColor(), platform::Rgb(255, 0, 0));
  const auto ops = platform::headless::ImageOps(w);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].text, "メモリクリーニング中");
  EXPECT_EQ(ops[0].color, platform::Rgb(255, 255, 0));
  EXPECT_EQ(ops[0].font.name, "ＭＳ Ｐゴシック");
  EXPECT_TRUE(ops[0].font.bold);
  EXPECT_NEAR(ops[0].x + w.surface().TextWidth(kNoticeText) / 2, 68, 1e-9);
}

TEST_F(Cleaner, TheNoticeIsOnTheScreenWhileTheFillRunsAndGoneAfterTheEnd) {
  platform::headless::SetMemoryStatus(std::nullopt);
  // Guards noticeShown and the two counters, which several fill threads may raise at once.
  std::mutex mutex;
  std::condition_variable shown;
  bool noticeShown = false;
  int sharesThatSawIt = 0, sharesThatGaveUp = 0;
  bool visibleWhenShown = false, visibleWhenGivenBack = false;
  auto noticeOnScreen = [] {
    const auto windows = platform::headless::Windows();
    return windows.size() == 1 && windows[0]->Visible() && windows[0]->Title() == kNoticeText;
  };
  CleanWatch watch;
  // Each share holds the fill open until the notice is up: a cleaner that made the notice
  // only after its fill would never let it.
  watch.onShareFilled = [&](unsigned) {
    std::unique_lock lock(mutex);
    // The predicate also covers a notice that was up before this share began to wait. The limit
    // turns a wrong order into a counted failure instead of a test that never ends.
    if (shown.wait_for(lock, std::chrono::seconds(60), [&] { return noticeShown; }))
      ++sharesThatSawIt;
    else
      ++sharesThatGaveUp;
  };
  watch.onNoticeShown = [&] {
    // Looked up before noticeShown is set, so the shares are still held back and the fill is not
    // yet over.
    visibleWhenShown = noticeOnScreen();
    std::lock_guard lock(mutex);
    noticeShown = true;
    shown.notify_all();
  };
  watch.onGivenBack = [&] { visibleWhenGivenBack = noticeOnScreen(); };
  const CleanReport report = RunCleanerProgram("-g 256", watch);
  EXPECT_EQ(report.committedBytes, 256 * kMiB);
  EXPECT_EQ(report.fillThreads, FillThreadsFor(256 * kMiB));
  EXPECT_TRUE(visibleWhenShown);
  EXPECT_EQ(sharesThatGaveUp, 0);
  // Each fill thread must report its share once, so the count equals the threads used.
  EXPECT_EQ(sharesThatSawIt, static_cast<int>(report.fillThreads));
  EXPECT_TRUE(visibleWhenGivenBack);
  EXPECT_TRUE(platform::headless::Windows().empty());
}

TEST_F(Cleaner, AnAddressSpaceWithoutRoomForOneBlockGetsAsMuchAsItHolds) {
  platform::headless::SetMemoryStatus(std::nullopt);
  // No block above 40 MiB and 50 MiB in all: the 96 asked for fit neither in one block nor in
  // several, and the run keeps the 50 it can get.
  platform::headless::SetAddressSpace(platform::headless::AddressSpace{40 * kMiB, 50 * kMiB});
  const CleanReport report = RunCleanerProgram("-g 96");
  EXPECT_TRUE(report.noticeShown);
  EXPECT_EQ(report.committedBytes, 50 * kMiB);
  EXPECT_TRUE(platform::headless::Windows().empty());
  // All of it was given back: the whole space is free again.
  EXPECT_EQ(CleanMemory::Commit(50 * kMiB).size(), 50 * kMiB);
}

// The name labels both the test case and its failure output, through PrintTo. The friend function
// does not disturb the aggregate: the rows fill name, askedMiB, space, committedMiB and blocks in
// that order.
struct CommitRow {
  std::string name;
  friend void PrintTo(const CommitRow& row, std::ostream* out) { *out << row.name; }
  std::uint64_t askedMiB;
  std::optional<platform::headless::AddressSpace> space;
  std::uint64_t committedMiB;
  std::size_t blocks;
};

class CleanMemoryCommit : public tavik::testing::HeadlessTest,
                          public ::testing::WithParamInterface<CommitRow> {};

TEST_P(CleanMemoryCommit, HoldsWhatTheAddressSpaceAllows) {
  platform::headless::SetAddressSpace(GetParam().space);
  const CleanMemory memory = CleanMemory::Commit(GetParam().askedMiB * kMiB);
  EXPECT_EQ(memory.size(), GetParam().committedMiB * kMiB);
  EXPECT_EQ(memory.blockCount(), GetParam().blocks);
  EXPECT_EQ(static_cast<bool>(memory), GetParam().committedMiB != 0);
}

constexpr std::uint64_t M = kMiB;
// The block counts fit halving a refused size, rounded down to whole MiB. With 40 as the largest
// block, 96 and 48 fail and four blocks of 24 succeed; with 50 in all, 24 + 24 + 1 + 1 makes four
// blocks again; 7 with a largest block of 3 becomes 3 + 3 + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanMemoryCommit,
    ::testing::Values(
        CommitRow{"OneBlockWhereItFits", 64, std::nullopt, 64, 1},
        CommitRow{"HalvesWhereNoBlockIsThatLarge", 96, platform::headless::AddressSpace{40 * M, 1000 * M}, 96, 4},
        CommitRow{"UpToWhatTheSpaceHolds", 96, platform::headless::AddressSpace{40 * M, 50 * M}, 50, 4},
        CommitRow{"OddSizesDownToOneMiB", 7, platform::headless::AddressSpace{3 * M, 1000 * M}, 7, 3},
        CommitRow{"NothingWithoutRoom", 16, platform::headless::AddressSpace{0, 1000 * M}, 0, 0},
        CommitRow{"NothingAsked", 0, std::nullopt, 0, 0}),
    [](const auto& info) { return info.param.name; });

// A row's space must hold the whole asked size: the test stops at once when the commit falls
// short.
struct ShareRow {
  std::string name;
  friend void PrintTo(const ShareRow& row, std::ostream* out) { *out << row.name; }
  std::uint64_t askedMiB;
  std::optional<platform::headless::AddressSpace> space;
  unsigned shares;
};

class CleanMemoryShares : public tavik::testing::HeadlessTest,
                          public ::testing::WithParamInterface<ShareRow> {};

TEST_P(CleanMemoryShares, CoverEveryByteOnceOnWholePages) {
  platform::headless::SetAddressSpace(GetParam().space);
  CleanMemory memory = CleanMemory::Commit(GetParam().askedMiB * kMiB);
  ASSERT_EQ(memory.size(), GetParam().askedMiB * kMiB);
  // Per block: the ranges the shares were given, in the order of the shares.
  std::map<const platform::MemoryBlock*, std::vector<std::pair<std::uint64_t, std::uint64_t>>>
      ranges;
  std::map<const platform::MemoryBlock*, std::uint64_t> sizes;
  std::uint64_t total = 0;
  // Shares are asked in rising order, so each block's ranges arrive sorted and can be compared
  // with their neighbours below without sorting.
  for (unsigned share = 0; share < GetParam().shares; ++share) {
    memory.ForEachPieceOf(share, GetParam().shares,
                          [&](platform::MemoryBlock& block, std::uint64_t at, std::uint64_t n) {
                            // Pieces start on multiples of 64 KiB within their block.
                            EXPECT_EQ(at % (64 << 10), 0u) << share;
                            // A share without work gets no call at all, rather than a call with an
                            // empty piece.
                            EXPECT_GT(n, 0u) << share;
                            ranges[&block].emplace_back(at, n);
                            sizes[&block] = block.size();
                            total += n;
                          });
  }
  EXPECT_EQ(total, memory.size());
  EXPECT_EQ(ranges.size(), memory.blockCount());
  for (const auto& [block, list] : ranges) {
    std::uint64_t next = 0;
    for (const auto& [at, n] : list) {
      EXPECT_EQ(at, next);  // no gap, no overlap
      next = at + n;
    }
    // Starting at 0, without gaps, and ending at the block's size: together these prove that each
    // byte is covered once.
    EXPECT_EQ(next, sizes[block]);
  }
  // A share beyond the count has nothing.
  int beyond = 0;
  // Valid shares run from 0 to the count less one, so the count itself is the first one beyond.
  memory.ForEachPieceOf(GetParam().shares, GetParam().shares,
                        [&](platform::MemoryBlock&, std::uint64_t, std::uint64_t) { ++beyond; });
  EXPECT_EQ(beyond, 0);
}

// In units of 64 KiB, 1 MiB is 16, so at least four of 20 shares stay empty. 5 MiB is 80 units,
// which 3 does not divide, and 96 MiB is 1536, which 7 does not divide, so the shares cannot all
// be equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanMemoryShares,
    ::testing::Values(
        ShareRow{"OneShare", 64, std::nullopt, 1},
        ShareRow{"EightSharesOfOneBlock", 64, std::nullopt, 8},
        ShareRow{"SharesThatDoNotDivideTheSize", 5, std::nullopt, 3},
        ShareRow{"MoreSharesThanUnits", 1, std::nullopt, 20},
        ShareRow{"SharesAcrossSeveralBlocks", 96, platform::headless::AddressSpace{40 * M, 1000 * M}, 7},
        ShareRow{"UnevenBlocks", 7, platform::headless::AddressSpace{3 * M, 1000 * M}, 3}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sorbela
