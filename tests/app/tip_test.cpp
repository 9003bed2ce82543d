/*
 * Tests the gauge's tip in three stages: the text built from plain figures, the rectangle it is
 * placed in, and its behaviour on a running meter. The first two are tables of cases fed to a
 * function, with no window involved. The third runs on the headless platform, where a test sets
 * the memory use, process list and pointer, moves the clock on by ticks or milliseconds, then
 * reads the text, bounds and plot of the tip. Those tests need Start before they touch the gauge,
 * and the tip window does not exist until the pointer has first rested on the gauge.
 */
#include <gtest/gtest.h>

#include "app/cleaner_launch.h"
#include "app/tip_text.h"
#include "gauge/gauge_tip.h"
#include "menu/frm_menu.h"
#include "meter_fixture.h"

namespace tavik {
namespace {

using platform::ProcessMemory;
using testing::kMiB;

// ---- The text ----

using Backing = platform::MemoryDetail::Backing;
// Growth and cleaning changes can be negative. With this signed factor -30 * kSignedMiB stays
// below zero, where unsigned arithmetic would wrap to a huge number.
constexpr std::int64_t kSignedMiB = static_cast<std::int64_t>(kMiB);
constexpr std::uint64_t kGiB = 1024 * kMiB;
// Total, available and percentage in use. The text takes the percentage from here and does not
// work it out from the rounded megabytes: the case that shows 1 of 100 MB still expects 2%.
const MemorySample kHalf{8 * kGiB, 4 * kGiB, 50};
// The first line that kHalf gives: 8,192 MB in all less 4,096 MB available leaves 4,096 MB in use.
// The cases below append to it while the table is being initialized, so both constants must stay
// defined above the table.
const std::string kUse = "使用中 4,096 / 8,192 MB (50%)";

// Without a change the growth is unknown, and the program's line shows its size alone.
TipProcess P(const char* name, std::uint64_t bytes,
             std::optional<std::int64_t> change = std::nullopt) {
  return TipProcess{ProcessMemory(name, bytes), change};
}

// An absent figure differs from a zero. Without readBack the 読み戻し part is left out, while 0 prints
// "読み戻し 0 MB"; in the same way, an afterMinute of 0 prints "60秒後 +0 MB".
CleaningResult Cleaning(std::int64_t change, platform::TimeOfDay at,
                        std::optional<std::int64_t> afterMinute = std::nullopt,
                        std::optional<std::uint64_t> readBack = std::nullopt) {
  CleaningResult result;
  result.availChange = change;
  result.endedAt = at;
  result.availChangeAfterMinute = afterMinute;
  result.readBackInMinute = readBack;
  return result;
}

// Leaves availChange unset, because for a skipped cleaning the text gives the reason and the time
// in place of a figure.
CleaningResult Skipped(platform::TimeOfDay at) {
  CleaningResult result;
  result.endedAt = at;
  result.skippedForWantOfMemory = true;
  return result;
}

// What a total of zero means depends on the backing: for Swap it is a machine without swap and
// prints "ｽﾜｯﾌﾟ なし", for Commit it tells nothing and the line is dropped. A total without its
// available part drops the line too.
platform::MemoryDetail Detail(std::optional<std::uint64_t> cache, Backing backing,
                              std::optional<std::uint64_t> total,
                              std::optional<std::uint64_t> avail,
                              std::optional<double> pressure = std::nullopt,
                              bool lowMemory = false) {
  platform::MemoryDetail detail;
  detail.cacheBytes = cache;
  detail.backing = backing;
  detail.backingTotal = total;
  detail.backingAvail = avail;
  detail.pressurePercent = pressure;
  detail.lowMemory = lowMemory;
  return detail;
}

// One row of the text table. The name becomes part of the test's name, so it must be unique and
// hold only letters and digits.
struct TextCase {
  const char* name;
  MemorySample sample;
  platform::MemoryDetail detail;
  std::vector<TipProcess> processes;
  std::optional<CleaningResult> cleaning;
  std::string expected;
  // The lines that stand above the first program: the use, then whichever of cache, swap or
  // commit, pressure and low memory are present. Program lines and the line on the last cleaning
  // do not count, so the case with every line expects 5 although its text has 7.
  int headLines = 1;
};

class TipTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TipTextTable, BuildsTheLines) {
  const TextCase& c = GetParam();
  const TipLines lines = TipText({c.sample, c.detail, c.processes, c.cleaning});
  EXPECT_EQ(lines.text, c.expected);
  EXPECT_EQ(lines.headLines, c.headLines);
}

const TextCase kTextCases[] = {
    {"GroupsInThreesAndRoundsHalvesToEven",
     // 10,239.5 MB in use rounds to 10,240; 16,384 MB in all.
     {16 * kGiB, 6 * kGiB + kMiB / 2, 62}, {}, {}, std::nullopt,
     "使用中 10,240 / 16,384 MB (62%)"},
    {"RoundsBelowAHalfDown",
     {100 * kMiB, 100 * kMiB - (kMiB + kMiB / 2 - 1), 2}, {}, {}, std::nullopt,
     "使用中 1 / 100 MB (2%)"},
    {"FiveOfSevenLargestFirst",
     kHalf, {},
     {P("a.exe", 10 * kMiB), P("b.exe", 700 * kMiB), P("c.exe", 3 * kMiB),
      P("d.exe", 1500 * kMiB), P("e.exe", 20 * kMiB), P("f.exe", 2 * kMiB), P("g.exe", 90 * kMiB)},
     std::nullopt,
     kUse + "\nd.exe\t1,500 MB\nb.exe\t700 MB\ng.exe\t90 MB\ne.exe\t20 MB\na.exe\t10 MB"},
    {"ATieGoesByName",
     kHalf, {}, {P("zeta.exe", 64 * kMiB), P("alpha.exe", 64 * kMiB), P("big.exe", 65 * kMiB)},
     std::nullopt, kUse + "\nbig.exe\t65 MB\nalpha.exe\t64 MB\nzeta.exe\t64 MB"},
    {"FewerThanFive",
     kHalf, {}, {P("one.exe", 3 * kMiB / 2), P("two.exe", 5 * kMiB / 2)}, std::nullopt,
     // 2.5 MB rounds to 2, 1.5 MB to 2 (halves to even); the order is still by bytes.
     kUse + "\ntwo.exe\t2 MB\none.exe\t2 MB"},
    {"AJapaneseName", kHalf, {}, {P("メモ帳.exe", 300 * kMiB)}, std::nullopt,
     kUse + "\nメモ帳.exe\t300 MB"},
    {"NoProcessCouldBeOpened", kHalf, {}, {}, std::nullopt, kUse},
    // ---- The memory as a whole ----
    {"CacheCommitAndLowMemoryOnWindows",
     kHalf, Detail(1536 * kMiB + kMiB / 2, Backing::Commit, 12 * kGiB, 3 * kGiB, std::nullopt, true),
     {}, std::nullopt,
     kUse + "\nｷｬｯｼｭ 1,536 MB (空きに含む)\nｺﾐｯﾄ 9,216 / 12,288 MB (75%)\nﾒﾓﾘ不足", 4},
    {"CacheSwapAndPressureOnLinux",
     kHalf, Detail(2500 * kMiB, Backing::Swap, 2 * kGiB, 1536 * kMiB, 12.345), {}, std::nullopt,
     kUse + "\nｷｬｯｼｭ 2,500 MB (空きに含む)\nｽﾜｯﾌﾟ 512 / 2,048 MB (25%)\n圧迫 12.3% (10秒)", 4},
    {"NoSwapAndNoPressureFile",
     kHalf, Detail(0, Backing::Swap, 0, 0), {}, std::nullopt,
     kUse + "\nｷｬｯｼｭ 0 MB (空きに含む)\nｽﾜｯﾌﾟ なし", 3},
    {"PressureOfNothingAndSwapAllFree",
     kHalf, Detail(std::nullopt, Backing::Swap, kGiB, kGiB, 0.0), {}, std::nullopt,
     kUse + "\nｽﾜｯﾌﾟ 0 / 1,024 MB (0%)\n圧迫 0.0% (10秒)", 3},
    {"FiguresTheSystemDidNotGiveAreLeftOut",
     // A commit limit without its available part, or of nothing, tells nothing.
     kHalf, Detail(std::nullopt, Backing::Commit, 4 * kGiB, std::nullopt), {}, std::nullopt, kUse},
    {"ACommitLimitOfNothingIsLeftOut",
     kHalf, Detail(std::nullopt, Backing::Commit, 0, 0), {}, std::nullopt, kUse},
    {"AChargeAboveTheLimitCountsAsAll",
     kHalf, Detail(std::nullopt, Backing::Commit, kGiB, 0), {}, std::nullopt,
     kUse + "\nｺﾐｯﾄ 1,024 / 1,024 MB (100%)", 2},
    // ---- The programs' growth ----
    {"GrowthSignedAndGroupedBesideTheSize",
     kHalf, {},
     {P("grow.exe", 1500 * kMiB, 1200 * kSignedMiB), P("shrink.exe", 700 * kMiB, -30 * kSignedMiB),
      P("still.exe", 90 * kMiB, kSignedMiB - 1), P("new.exe", 20 * kMiB),
      P("tiny.exe", 10 * kMiB, -kSignedMiB + 1), P("edge.exe", 5 * kMiB, kSignedMiB)},
     std::nullopt,
     kUse + "\ngrow.exe\t+1,200 1,500 MB\nshrink.exe\t-30 700 MB\nstill.exe\t90 MB\n"
            "new.exe\t20 MB\ntiny.exe\t10 MB"},
    {"AGrowthOfOneMBExactlyIsShown",
     kHalf, {}, {P("edge.exe", 5 * kMiB, kSignedMiB), P("down.exe", 4 * kMiB, -kSignedMiB)},
     std::nullopt, kUse + "\nedge.exe\t+1 5 MB\ndown.exe\t-1 4 MB"},
    // ---- The last cleaning ----
    {"ACleaningThatGaveMemoryBack",
     kHalf, {}, {P("a.exe", kMiB)}, Cleaning(1234 * kSignedMiB, {9, 5}),
     kUse + "\na.exe\t1 MB\n前回のｸﾘｰﾆﾝｸﾞ +1,234 MB (09:05)"},
    {"ACleaningThatGaveNothingBack",
     kHalf, {}, {}, Cleaning(-12 * kSignedMiB, {23, 59}),
     kUse + "\n前回のｸﾘｰﾆﾝｸﾞ -12 MB (23:59)"},
    {"ACleaningThatChangedNothing",
     kHalf, {}, {}, Cleaning(0, {0, 0}), kUse + "\n前回のｸﾘｰﾆﾝｸﾞ +0 MB (00:00)"},
    {"ACleaningSkippedForWantOfMemory",
     kHalf, {}, {}, Skipped({7, 30}), kUse + "\n前回のｸﾘｰﾆﾝｸﾞ 見送り (空きﾒﾓﾘ不足) (07:30)"},
    {"AMinuteLaterWithWhatWasReadBack",
     kHalf, {}, {}, Cleaning(1234 * kSignedMiB, {9, 5}, 1100 * kSignedMiB, 2048 * kMiB),
     kUse + "\n前回のｸﾘｰﾆﾝｸﾞ +1,234 MB (09:05)、60秒後 +1,100 MB、読み戻し 2,048 MB"},
    {"AMinuteLaterAllCameBackWhereNothingIsCountedAsReadBack",
     kHalf, {}, {}, Cleaning(300 * kSignedMiB, {9, 5}, -5 * kSignedMiB),
     kUse + "\n前回のｸﾘｰﾆﾝｸﾞ +300 MB (09:05)、60秒後 -5 MB"},
    {"AMinuteLaterNothingReadBack",
     kHalf, {}, {}, Cleaning(300 * kSignedMiB, {9, 5}, 0, 0),
     kUse + "\n前回のｸﾘｰﾆﾝｸﾞ +300 MB (09:05)、60秒後 +0 MB、読み戻し 0 MB"},
    {"EveryLineAtOnce",
     kHalf, Detail(kGiB, Backing::Swap, kGiB, 0, 99.99, true),
     {P("a.exe", 2 * kMiB, 2 * kSignedMiB)}, Cleaning(kSignedMiB, {12, 0}, 0, 0),
     kUse + "\nｷｬｯｼｭ 1,024 MB (空きに含む)\nｽﾜｯﾌﾟ 1,024 / 1,024 MB (100%)\n"
            "圧迫 100.0% (10秒)\nﾒﾓﾘ不足\na.exe\t+2 2 MB\n"
            "前回のｸﾘｰﾆﾝｸﾞ +1 MB (12:00)、60秒後 +0 MB、読み戻し 0 MB", 5},
};

// Names each test after its row instead of its index, so a failure or a filter points to the case
// and inserting a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Cases, TipTextTable, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Where it stands ----

struct PlaceCase {
  const char* name;
  platform::Rect gauge;
  platform::Rect expected;  // of a 200 x 100 tip on a 1024 x 768 work area
};

class TipPlacement : public ::testing::TestWithParam<PlaceCase> {};

// The arguments are the gauge, the tip's width and height, and the work area. Edges are compared
// exactly, so a tip shifted by one pixel fails.
TEST_P(TipPlacement, StandsBesideTheGaugeInsideTheWorkArea) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(PlaceTip(c.gauge, 200, 100, {0, 0, 1024, 768}), c.expected);
}

// The gap to the gauge is 4 pixels: 195 + 4 = 199. In the second row the right side would end at
// 995 + 4 + 200 = 1199, past 1024, so the tip goes left to 900 - 4 - 200 = 696. In the third, 700
// + 100 passes 768, so the top moves up to 668. In the last, the left side would start at 150 -
// 204 = -54, so the tip is pushed against the right edge at 824 and overlaps the gauge.
const PlaceCase kPlaceCases[] = {
    {"RightOfTheGaugeLevelWithItsTop", {100, 100, 195, 195}, {199, 100, 399, 200}},
    {"LeftWhereTheRightHasNoRoom", {900, 100, 995, 195}, {696, 100, 896, 200}},
    {"PulledUpAtTheBottom", {100, 700, 195, 768}, {199, 668, 399, 768}},
    {"PushedInWhereNeitherSideHasRoom", {150, 0, 900, 95}, {824, 0, 1024, 100}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TipPlacement, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- On the running meter ----

class Tip : public testing::MeterTest {
 protected:
  // The latest cleaning is told on the tip's last line, so a record left by another test would add
  // a line to the texts expected here. The processes are deliberately not in order of size, so the
  // expected texts also prove the sorting.
  void SetUp() override {
    MeterTest::SetUp();
    ForgetCleanings();
    platform::headless::SetProcessList(std::vector<ProcessMemory>{
        {"holdmem.exe", 300 * kMiB}, {"tavik.exe", 4 * kMiB}, {"explorer.exe", 20 * kMiB}});
  }
  void TearDown() override {
    ForgetCleanings();
    MeterTest::TearDown();
  }
  // Needs a meter that has been started. It is looked up at each call, so a test that resets and
  // restarts the meter does not keep a reference to the old window.
  platform::Window& Gauge() { return meter_->gauge().window(); }
  void Rest() { platform::headless::MouseMove(Gauge(), 40, 40); }
  // Rests the pointer for the hover time: the tip shows.
  void ShowTip() {
    // The 400 ms match the hover time these tests run with. A test that sets a longer one has to
    // advance the clock itself.
    Rest();
    platform::headless::AdvanceTime(400);
  }
  // Null until a tip has been made, which the first showing does. A hidden tip is still returned,
  // so a pointer alone does not mean that it is visible.
  const platform::TipWindow* TheTip() {
    const auto tips = platform::headless::Tips();
    return tips.empty() ? nullptr : tips.front();
  }
  bool TipShown() { return TheTip() && TheTip()->Visible(); }
  // Dereferences the tip unchecked, so assert TipShown first. For a text of one line find gives
  // npos, and substr then returns the whole text.
  std::string FirstLine() {
    const std::string text = TheTip()->Text();
    return text.substr(0, text.find('\n'));
  }
  // Needs a tip as FirstLine does. Without a line break rfind gives npos, which wraps to 0 when 1
  // is added, so a single line comes back whole.
  std::string LastLine() {
    const std::string text = TheTip()->Text();
    return text.substr(text.rfind('\n') + 1);
  }
};

// Stops one millisecond short of the hover time and then on it, so a tip that comes early fails as
// well as one that comes late.
TEST_F(Tip, ShowsAfterTheHoverTimeBesideTheGaugeWithTheFigures) {
  Start();
  platform::headless::SetHoverTime(500);
  Rest();
  platform::headless::AdvanceTime(499);
  EXPECT_FALSE(TipShown());
  platform::headless::AdvanceTime(1);
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TheTip()->Text(),
            "使用中 50 / 100 MB (50%)\nholdmem.exe\t300 MB\nexplorer.exe\t20 MB\n"
            "tavik.exe\t4 MB");
  const platform::Rect gauge = Gauge().Bounds(), tip = TheTip()->Bounds();
  EXPECT_EQ(tip.left, gauge.right + 4);
  EXPECT_EQ(tip.top, gauge.top);
  EXPECT_GT(tip.Width(), 0);
}

// A move of one pixel keeps the wait running, so 300 + 100 ms are enough. A move of 20 pixels
// starts it again: 300 ms after it the tip is still missing, and the next 100 ms bring it.
TEST_F(Tip, MovesWithinTheSlackDoNotRestartTheWaitLargerOnesDo) {
  Start();
  Rest();
  platform::headless::AdvanceTime(300);
  platform::headless::MouseMove(Gauge(), 41, 41);  // the system's repeated move
  platform::headless::AdvanceTime(100);
  EXPECT_TRUE(TipShown());
  platform::headless::MouseLeave(Gauge());
  Rest();
  platform::headless::AdvanceTime(300);
  platform::headless::MouseMove(Gauge(), 60, 40);
  platform::headless::AdvanceTime(300);
  EXPECT_FALSE(TipShown());
  platform::headless::AdvanceTime(100);
  EXPECT_TRUE(TipShown());
}

TEST_F(Tip, AMoveWithAButtonHeldStartsNothing) {
  Start();
  platform::headless::MouseMove(Gauge(), 40, 40, true);
  platform::headless::AdvanceTime(1000);
  EXPECT_FALSE(TipShown());
}

// The second half leaves after 200 ms, half the wait. The long advance afterwards shows that the
// wait was cancelled and not merely hidden.
TEST_F(Tip, GoesWhenThePointerLeavesOrBeforeItCameWhenItLeftEarly) {
  Start();
  ShowTip();
  ASSERT_TRUE(TipShown());
  platform::headless::MouseLeave(Gauge());
  EXPECT_FALSE(TipShown());
  Rest();
  platform::headless::AdvanceTime(200);
  platform::headless::MouseLeave(Gauge());
  platform::headless::AdvanceTime(1000);
  EXPECT_FALSE(TipShown());
}

TEST_F(Tip, APressHidesItAndTheDragOrMenuStillStarts) {
  Start();
  ShowTip();
  ASSERT_TRUE(TipShown());
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Left, 40, 40);
  EXPECT_FALSE(TipShown());
  EXPECT_EQ(platform::headless::SystemMoves(Gauge()), 1);

  // Resting again at the same spot brings the tip back, so a press does not keep it away for good.
  ShowTip();
  ASSERT_TRUE(TipShown());
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Right, 40, 40);
  EXPECT_FALSE(TipShown());
  platform::headless::MouseUp(Gauge(), platform::MouseButton::Right, 40, 40);
  EXPECT_EQ(platform::headless::MenusShown().size(), 1u);
}

// With a sample a second, the first tick lists the programs, the next 59 do not and the 60th after
// it does. Showing the tip lists them at once, without waiting for a tick, and each tick while it
// is visible lists them again.
TEST_F(Tip, WhileHiddenTheProgramsAreListedAtTheStartThenOnceAMinuteAndEachTickWhileShown) {
  Start();  // a sample a second
  Tick();
  EXPECT_EQ(platform::headless::ProcessListings(), 1);
  EXPECT_EQ(TheTip(), nullptr);  // not even made
  for (int i = 0; i < 59; ++i) Tick();
  EXPECT_EQ(platform::headless::ProcessListings(), 1);  // 59 s since the first
  Tick();
  EXPECT_EQ(platform::headless::ProcessListings(), 2);
  const long long secondAt = platform::headless::Now();
  ShowTip();
  ASSERT_TRUE(TipShown());
  const int atShow = platform::headless::ProcessListings();
  EXPECT_EQ(atShow, 3);
  SetUsage(75);
  Tick();
  EXPECT_EQ(platform::headless::ProcessListings(), atShow + 1);
  EXPECT_EQ(FirstLine(), "使用中 75 / 100 MB (75%)");
  platform::headless::MouseLeave(Gauge());
  // Hidden again, the next comes a minute after the last one kept for the growth (the one
  // of the second minute), not a minute after the tip went.
  const int listings = platform::headless::ProcessListings();
  while (listings == platform::headless::ProcessListings()) Tick();
  // The listing comes with the first sample at or after the full minute. Samples are a second
  // apart, so it can be late by less than 1,000 ms.
  EXPECT_GE(platform::headless::Now() - secondAt, 60000);
  EXPECT_LT(platform::headless::Now() - secondAt, 61000);
}

// Four ticks make a second here. The first listing comes with the first tick, at 250 ms, and the
// next at 60.25 and 120.25 s; a fourth would fall just after the 720 ticks.
TEST_F(Tip, ListsOnceAMinuteWhateverTheInterval) {
  Start("IntTim=250\n");
  for (int i = 0; i < 4 * 60 * 3; ++i) Tick();  // three minutes
  EXPECT_EQ(platform::headless::ProcessListings(), 3);
}

// ---- Growth, the plot and the minute after a cleaning, on the running meter ----

TEST_F(Tip, AProgramThatGrewShowsHowMuchOnItsLineOverTheLastTenMinutes) {
  using platform::headless::SetProcessList;
  // The last number is the process id. It stays the same for a program across the listings, which
  // is what lets its growth be followed.
  const auto listing = [](std::uint64_t hold, bool withNewcomer, bool withLeaver) {
    std::vector<ProcessMemory> processes{ProcessMemory("holdmem.exe", hold, 40),
                                         ProcessMemory("explorer.exe", 20 * kMiB, 7)};
    if (withNewcomer) processes.emplace_back("new.exe", 64 * kMiB, 41);
    if (withLeaver) processes.emplace_back("gone.exe", 30 * kMiB, 42);
    return processes;
  };
  SetProcessList(listing(100 * kMiB, false, true));
  Start();
  Tick();  // the listing at the start
  SetProcessList(listing(250 * kMiB, true, false));
  for (int i = 0; i < 60; ++i) Tick();  // the next minute's listing: gone.exe has gone
  // holdmem.exe, explorer.exe and new.exe; the history of gone.exe was dropped when a listing no
  // longer held it.
  EXPECT_EQ(app_.growth.ProcessesKept(), 3u);
  // The listing taken as the tip shows counts for the growth: 400 MB now less 100 MB at the start
  // gives +300. new.exe has kept its size since it was first seen, so it shows no growth.
  SetProcessList(listing(400 * kMiB, true, false));
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TheTip()->Text(),
            "使用中 50 / 100 MB (50%)\nholdmem.exe\t+300 400 MB\nnew.exe\t64 MB\n"
            "explorer.exe\t20 MB");
  // Hides the tip so that the wait runs with one listing a minute. Eleven minutes, not ten, put
  // the listings at 100 and 250 MB both outside the span.
  platform::headless::MouseLeave(Gauge());
  // Ten minutes on at the same size, the growth has gone out of the span.
  for (int i = 0; i < 11 * 60; ++i) Tick();
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TheTip()->Text(),
            "使用中 50 / 100 MB (50%)\nholdmem.exe\t400 MB\nnew.exe\t64 MB\n"
            "explorer.exe\t20 MB");
}

// Both programs have id 9. Matching by id alone would show b.exe with a growth of +499 that it
// never had.
TEST_F(Tip, AReusedProcessIdIsAnotherProgram) {
  platform::headless::SetProcessList(std::vector<ProcessMemory>{ProcessMemory("a.exe", kMiB, 9)});
  Start();
  Tick();
  platform::headless::SetProcessList(
      std::vector<ProcessMemory>{ProcessMemory("b.exe", 500 * kMiB, 9)});
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TheTip()->Text(), "使用中 50 / 100 MB (50%)\nb.exe\t500 MB");
}

// The ids are minute * 1000 + i, so none comes twice: 0 to 999, then 1000 to 1999. If the history
// of ended programs stayed, the count would climb to 30,000 instead of holding at 1,000.
TEST_F(Tip, MemoryKeptForTheGrowthFollowsTheProgramsThatRunNow) {
  Start("IntTim=250\n");
  // Each minute a thousand programs come and the last thousand go.
  for (std::uint32_t minute = 0; minute < 30; ++minute) {
    std::vector<ProcessMemory> processes;
    for (std::uint32_t i = 0; i < 1000; ++i)
      processes.emplace_back("p.exe", kMiB, minute * 1000 + i);
    platform::headless::SetProcessList(processes);
    // 240 ticks of 250 ms make one minute, so each list is set just in time for one listing.
    for (int i = 0; i < 4 * 60; ++i) Tick();
    EXPECT_EQ(app_.growth.ProcessesKept(), 1000u);
  }
}

TEST_F(Tip, ShowsTheMemoryAsAWholeAboveThePlotAndThePlotBelowIt) {
  platform::MemoryDetail detail;
  detail.cacheBytes = 10 * kMiB;
  detail.backing = platform::MemoryDetail::Backing::Swap;
  detail.backingTotal = 0;
  detail.backingAvail = 0;
  platform::headless::SetMemoryDetail(detail);
  Start();
  for (int i = 0; i < 30; ++i) Tick();
  SetUsage(80);
  for (int i = 0; i < 30; ++i) Tick();
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TheTip()->Text(),
            "使用中 80 / 100 MB (80%)\nｷｬｯｼｭ 10 MB (空きに含む)\nｽﾜｯﾌﾟ なし\n"
            "holdmem.exe\t300 MB\nexplorer.exe\t20 MB\ntavik.exe\t4 MB");
  const auto& plot = TheTip()->Plot();
  ASSERT_TRUE(plot.has_value());
  // The use, cache and swap lines stand above the plot and the programs below it.
  EXPECT_EQ(plot->afterLine, 3);
  EXPECT_EQ(plot->width, platform::TipPlotWidth(96));
  EXPECT_EQ(plot->height, platform::TipPlotHeight(96));
  ASSERT_EQ(plot->runs.size(), 1u);
  // A minute of samples at 3.79 s a column: the newest at the right, inside the frame, 80 %
  // above 50 %.
  const auto& run = plot->runs.front();
  // 60 s at 3.79 s a column fill a little under 16 columns, hence at least 15 points.
  EXPECT_GE(run.size(), 15u);
  EXPECT_EQ(run.back().x, plot->width - 1.5);
  // y grows downwards, so the later and higher use has the smaller value.
  EXPECT_LT(run.back().y, run.front().y);
  EXPECT_TRUE(plot->marks.empty());
  // The tip makes room for it.
  EXPECT_GE(TheTip()->Bounds().Width(), plot->width);
}

// One second is less than the 3.79 s of a column, so a further tick at the same use leaves the
// plot as it was. Only the change to 90 % calls for a second drawing.
TEST_F(Tip, ThePlotIsDrawnAgainOnlyWhenASampleChangesIt) {
  Start();
  Tick();
  ShowTip();
  ASSERT_TRUE(TipShown());
  const int drawn = platform::headless::PlotDrawings();
  EXPECT_EQ(drawn, 1);
  // The same use in the same column: the same plot.
  Tick();
  EXPECT_EQ(platform::headless::PlotDrawings(), drawn);
  SetUsage(90);
  Tick();
  EXPECT_EQ(platform::headless::PlotDrawings(), drawn + 1);
}

TEST_F(Tip, AtHigherResolutionsThePlotIsLarger) {
  for (const int dpi : {144, 192}) {
    // The resolution is set before Start, so each round's meter is built with it. At 144 the plot
    // is 240 x 60 and its newest point stands at 237.5; at 192 it is 320 x 80 and the point stands
    // at 317.5.
    platform::headless::SetPixelsPerInchY(dpi);
    platform::headless::SetHoverTime(400);
    Start();
    Tick();
    ShowTip();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(TheTip()->Plot()->width, 160 * dpi / 96);
    EXPECT_EQ(TheTip()->Plot()->height, 40 * dpi / 96);
    EXPECT_EQ(TheTip()->Plot()->lineScale, dpi / 96.0);
    // The newest point stands inside the frame (two pixels wide at both).
    EXPECT_EQ(TheTip()->Plot()->runs.back().back().x, 160 * dpi / 96 - 2.5);
    platform::headless::MouseLeave(Gauge());
    // Ends this round's meter before the next one changes the resolution and starts its own.
    meter_.reset();
  }
}

TEST_F(Tip, ACleaningIsMarkedAndAMinuteLaterTellsWhatRemainedAndWasReadBack) {
  InstallCleaner();
  platform::headless::SetTimeOfDay(platform::TimeOfDay{14, 7});
  // A running total, not the amount since the cleaning. This is the value at the cleaning; the
  // later 1,200 MB less these 1,000 give the 200 MB expected below.
  platform::headless::SetBytesReadBack(1000 * kMiB);
  Start("MemClnSZ=40\n");
  for (int i = 0; i < 10; ++i) Tick();
  // Makes the next menu answer with the cleaning item, so the right click that follows runs a
  // cleaning. It has to be set before the click.
  platform::headless::SetMenuChooser(
      [](const std::vector<platform::MenuItem>&) { return FrmMenu::mnuMemCl; });
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Right, 40, 40);
  platform::headless::MouseUp(Gauge(), platform::MouseButton::Right, 40, 40);
  ASSERT_EQ(CleaningCount(), 1);
  SetUsage(20);  // 30 MB given back
  Tick();
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(LastLine(), "前回のｸﾘｰﾆﾝｸﾞ +30 MB (14:07)");
  ASSERT_EQ(TheTip()->Plot()->marks.size(), 1u);
  const double mark = TheTip()->Plot()->marks.front();
  // The cleaning has only just happened, so its mark stands in the newest part of the plot, close
  // to the right edge.
  EXPECT_GT(mark, TheTip()->Plot()->width - 3);
  EXPECT_LE(mark, TheTip()->Plot()->width - 1);
  // Pages come back: after 59 s the minute has not passed yet.
  SetUsage(35);
  platform::headless::SetBytesReadBack(1000 * kMiB + 200 * kMiB);
  for (int i = 0; i < 58; ++i) Tick();
  EXPECT_EQ(LastLine(), "前回のｸﾘｰﾆﾝｸﾞ +30 MB (14:07)");
  // The 60th tick since the cleaning. Available memory is now 65 MB against 50 before it, so the
  // figure is +15: the minute is measured from before the cleaning, not from the 80 MB just after
  // it.
  Tick();
  EXPECT_EQ(LastLine(), "前回のｸﾘｰﾆﾝｸﾞ +30 MB (14:07)、60秒後 +15 MB、読み戻し 200 MB");
  // The mark moves left with time; the figures stay.
  SetUsage(90);
  platform::headless::SetBytesReadBack(5000 * kMiB);
  Tick();
  EXPECT_EQ(LastLine(), "前回のｸﾘｰﾆﾝｸﾞ +30 MB (14:07)、60秒後 +15 MB、読み戻し 200 MB");
  // The minute has moved the mark by nearly 16 columns, so 10 pixels leave room for rounding.
  EXPECT_LT(TheTip()->Plot()->marks.front(), mark - 10);
}

// No total of bytes read back is set, so that part stays out of the line. The tip is hidden
// throughout the minute, which shows that the figures are taken without it. Available memory goes
// from 50 MB to 55 and then 45, hence +5 and -5.
TEST_F(Tip, WhereNothingIsCountedAsReadBackTheMinuteTellsWhatRemainedAlone) {
  InstallCleaner();
  platform::headless::SetTimeOfDay(platform::TimeOfDay{9, 0});
  Start("MemClnSZ=40\n");
  platform::headless::SetMenuChooser(
      [](const std::vector<platform::MenuItem>&) { return FrmMenu::mnuMemCl; });
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Right, 40, 40);
  platform::headless::MouseUp(Gauge(), platform::MouseButton::Right, 40, 40);
  SetUsage(45);
  Tick();
  SetUsage(55);
  for (int i = 0; i < 60; ++i) Tick();
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(LastLine(), "前回のｸﾘｰﾆﾝｸﾞ +5 MB (09:00)、60秒後 -5 MB");
}

// The pointer neither leaves nor presses here, so only PrepareBuild can have hidden the tip.
TEST_F(Tip, ARebuildOfTheGaugeTakesTheTipAway) {
  Start();
  ShowTip();
  ASSERT_TRUE(TipShown());
  meter_->gauge().PrepareBuild();
  EXPECT_FALSE(TipShown());
}

// The expected change is 50 - usageAfter in MB: 20 gives +30 and 62 gives -12.
struct CleaningCase {
  const char* name;
  int usageAfter;  // before: 50 % of 100 MiB
  std::string lastLine;
  // 3 % of the memory can still be committed when the cleaning starts: under the margin.
  bool shortOfMemory = false;
};

// Tip already brings the gtest base class, so the parameter comes through WithParamInterface;
// TestWithParam would bring that base in a second time.
class TipAfterCleaning : public Tip, public ::testing::WithParamInterface<CleaningCase> {};

TEST_P(TipAfterCleaning, ShowsWhatTheFirstSampleAfterItMeasured) {
  const CleaningCase& c = GetParam();
  InstallCleaner();
  platform::headless::SetTimeOfDay(platform::TimeOfDay{14, 7});
  Start("MemClnSZ=40\n");
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TheTip()->Text().find("前回"), std::string::npos);  // no cleaning yet
  platform::headless::SetMenuChooser(
      [](const std::vector<platform::MenuItem>&) { return FrmMenu::mnuMemCl; });
  // Has to come before the click, because the cleaning looks at the memory when it starts.
  // SetUsage replaces these figures afterwards.
  if (c.shortOfMemory)
    platform::headless::SetMemoryStatus(platform::MemoryStatus{100 * kMiB, 3 * kMiB, 3 * kMiB});
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Right, 40, 40);
  platform::headless::MouseUp(Gauge(), platform::MouseButton::Right, 40, 40);
  ASSERT_EQ(CleaningCount(), 1);  // the cleaner still runs, and refuses
  SetUsage(c.usageAfter);
  Tick();
  ASSERT_EQ(LastCleaningResult().has_value(), true);
  // The right press hid the tip, so it must be brought back before its text is checked.
  ShowTip();
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(LastLine(), c.lastLine);
  // Later samples do not change what that cleaning gave.
  SetUsage(90);
  Tick();
  EXPECT_EQ(LastLine(), c.lastLine);
}

// The skipped case ends at the same 20 % as the first, yet no +30 appears: a cleaning that did not
// run is given no credit for the change.
const CleaningCase kCleaningCases[] = {
    {"GaveMemoryBack", 20, "前回のｸﾘｰﾆﾝｸﾞ +30 MB (14:07)"},
    {"GaveNothingBack", 62, "前回のｸﾘｰﾆﾝｸﾞ -12 MB (14:07)"},
    {"SkippedForWantOfMemory", 20, "前回のｸﾘｰﾆﾝｸﾞ 見送り (空きﾒﾓﾘ不足) (14:07)", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TipAfterCleaning, ::testing::ValuesIn(kCleaningCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavik
