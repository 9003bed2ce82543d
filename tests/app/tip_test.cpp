#include <gtest/gtest.h>

#include "app/cleaner_launch.h"
#include "gauge/gauge_tip.h"
#include "menu/frm_menu.h"
#include "meter_fixture.h"

namespace tavik {
namespace {

using platform::ProcessMemory;
using testing::kMiB;

// ---- The text ----

struct TextCase {
  const char* name;
  MemorySample sample;
  std::vector<ProcessMemory> processes;
  std::optional<CleaningResult> cleaning;
  std::string expected;
};

class TipTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TipTextTable, BuildsTheLines) {
  const TextCase& c = GetParam();
  EXPECT_EQ(TipText(c.sample, c.processes, c.cleaning), c.expected);
}

constexpr std::uint64_t kGiB = 1024 * kMiB;
const MemorySample kHalf{8 * kGiB, 4 * kGiB, 50};

const TextCase kTextCases[] = {
    {"GroupsInThreesAndRoundsHalvesToEven",
     // 10,239.5 MB in use rounds to 10,240; 16,384 MB in all.
     {16 * kGiB, 6 * kGiB + kMiB / 2, 62}, {}, std::nullopt,
     "使用中 10,240 / 16,384 MB (62%)"},
    {"RoundsBelowAHalfDown",
     {100 * kMiB, 100 * kMiB - (kMiB + kMiB / 2 - 1), 2}, {}, std::nullopt,
     "使用中 1 / 100 MB (2%)"},
    {"FiveOfSevenLargestFirst",
     kHalf,
     {{"a.exe", 10 * kMiB}, {"b.exe", 700 * kMiB}, {"c.exe", 3 * kMiB},
      {"d.exe", 1500 * kMiB}, {"e.exe", 20 * kMiB}, {"f.exe", 2 * kMiB}, {"g.exe", 90 * kMiB}},
     std::nullopt,
     "使用中 4,096 / 8,192 MB (50%)\nd.exe\t1,500 MB\nb.exe\t700 MB\ng.exe\t90 MB\n"
     "e.exe\t20 MB\na.exe\t10 MB"},
    {"ATieGoesByName",
     kHalf,
     {{"zeta.exe", 64 * kMiB}, {"alpha.exe", 64 * kMiB}, {"big.exe", 65 * kMiB}},
     std::nullopt,
     "使用中 4,096 / 8,192 MB (50%)\nbig.exe\t65 MB\nalpha.exe\t64 MB\nzeta.exe\t64 MB"},
    {"FewerThanFive",
     kHalf, {{"one.exe", 3 * kMiB / 2}, {"two.exe", 5 * kMiB / 2}}, std::nullopt,
     // 2.5 MB rounds to 2, 1.5 MB to 2 (halves to even); the order is still by bytes.
     "使用中 4,096 / 8,192 MB (50%)\ntwo.exe\t2 MB\none.exe\t2 MB"},
    {"AJapaneseName",
     kHalf, {{"メモ帳.exe", 300 * kMiB}}, std::nullopt,
     "使用中 4,096 / 8,192 MB (50%)\nメモ帳.exe\t300 MB"},
    {"NoProcessCouldBeOpened", kHalf, {}, std::nullopt, "使用中 4,096 / 8,192 MB (50%)"},
    {"ACleaningThatGaveMemoryBack",
     kHalf, {{"a.exe", kMiB}},
     CleaningResult{1234 * static_cast<std::int64_t>(kMiB), {9, 5}},
     "使用中 4,096 / 8,192 MB (50%)\na.exe\t1 MB\n前回のｸﾘｰﾆﾝｸﾞ +1,234 MB (09:05)"},
    {"ACleaningThatGaveNothingBack",
     kHalf, {},
     CleaningResult{-12 * static_cast<std::int64_t>(kMiB), {23, 59}},
     "使用中 4,096 / 8,192 MB (50%)\n前回のｸﾘｰﾆﾝｸﾞ -12 MB (23:59)"},
    {"ACleaningThatChangedNothing",
     kHalf, {}, CleaningResult{0, {0, 0}},
     "使用中 4,096 / 8,192 MB (50%)\n前回のｸﾘｰﾆﾝｸﾞ +0 MB (00:00)"},
    {"ACleaningSkippedForWantOfMemory",
     kHalf, {}, CleaningResult{0, {7, 30}, true},
     "使用中 4,096 / 8,192 MB (50%)\n前回のｸﾘｰﾆﾝｸﾞ 見送り (空きﾒﾓﾘ不足) (07:30)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TipTextTable, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Where it stands ----

struct PlaceCase {
  const char* name;
  platform::Rect gauge;
  platform::Rect expected;  // of a 200 x 100 tip on a 1024 x 768 work area
};

class TipPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(TipPlacement, StandsBesideTheGaugeInsideTheWorkArea) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(PlaceTip(c.gauge, 200, 100, {0, 0, 1024, 768}), c.expected);
}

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
  platform::Window& Gauge() { return meter_->gauge().window(); }
  void Rest() { platform::headless::MouseMove(Gauge(), 40, 40); }
  const platform::TipWindow* TheTip() {
    const auto tips = platform::headless::Tips();
    return tips.empty() ? nullptr : tips.front();
  }
  bool TipShown() { return TheTip() && TheTip()->Visible(); }
  std::string FirstLine() {
    const std::string text = TheTip()->Text();
    return text.substr(0, text.find('\n'));
  }
  std::string LastLine() {
    const std::string text = TheTip()->Text();
    return text.substr(text.rfind('\n') + 1);
  }
};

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

TEST_F(Tip, GoesWhenThePointerLeavesOrBeforeItCameWhenItLeftEarly) {
  Start();
  Rest();
  platform::headless::AdvanceTime(400);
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
  Rest();
  platform::headless::AdvanceTime(400);
  ASSERT_TRUE(TipShown());
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Left, 40, 40);
  EXPECT_FALSE(TipShown());
  EXPECT_EQ(platform::headless::SystemMoves(Gauge()), 1);

  Rest();
  platform::headless::AdvanceTime(400);
  ASSERT_TRUE(TipShown());
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Right, 40, 40);
  EXPECT_FALSE(TipShown());
  platform::headless::MouseUp(Gauge(), platform::MouseButton::Right, 40, 40);
  EXPECT_EQ(platform::headless::MenusShown().size(), 1u);
}

TEST_F(Tip, NothingIsListedWhileItIsHiddenAndEachTickWhileShown) {
  Start();
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(platform::headless::ProcessListings(), 0);
  EXPECT_EQ(TheTip(), nullptr);  // not even made
  Rest();
  platform::headless::AdvanceTime(400);
  ASSERT_TRUE(TipShown());
  const int atShow = platform::headless::ProcessListings();
  EXPECT_EQ(atShow, 1);
  SetUsage(75);
  Tick();
  EXPECT_EQ(platform::headless::ProcessListings(), atShow + 1);
  EXPECT_EQ(FirstLine(), "使用中 75 / 100 MB (75%)");
  platform::headless::MouseLeave(Gauge());
  for (int i = 0; i < 5; ++i) Tick();
  EXPECT_EQ(platform::headless::ProcessListings(), atShow + 1);
}

TEST_F(Tip, ARebuildOfTheGaugeTakesTheTipAway) {
  Start();
  Rest();
  platform::headless::AdvanceTime(400);
  ASSERT_TRUE(TipShown());
  meter_->gauge().PrepareBuild();
  EXPECT_FALSE(TipShown());
}

struct CleaningCase {
  const char* name;
  int usageAfter;  // before: 50 % of 100 MiB
  std::string lastLine;
  // 3 % of the memory can still be committed when the cleaning starts: under the margin.
  bool shortOfMemory = false;
};

class TipAfterCleaning : public Tip, public ::testing::WithParamInterface<CleaningCase> {};

TEST_P(TipAfterCleaning, ShowsWhatTheFirstSampleAfterItMeasured) {
  const CleaningCase& c = GetParam();
  InstallCleaner();
  platform::headless::SetTimeOfDay(platform::TimeOfDay{14, 7});
  Start("MemClnSZ=40\n");
  Rest();
  platform::headless::AdvanceTime(400);
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(TheTip()->Text().find("前回"), std::string::npos);  // no cleaning yet
  platform::headless::SetMenuChooser(
      [](const std::vector<platform::MenuItem>&) { return FrmMenu::mnuMemCl; });
  if (c.shortOfMemory)
    platform::headless::SetMemoryStatus(platform::MemoryStatus{100 * kMiB, 3 * kMiB, 3 * kMiB});
  platform::headless::MouseDown(Gauge(), platform::MouseButton::Right, 40, 40);
  platform::headless::MouseUp(Gauge(), platform::MouseButton::Right, 40, 40);
  ASSERT_EQ(CleaningCount(), 1);  // the cleaner still runs, and refuses
  SetUsage(c.usageAfter);
  Tick();
  ASSERT_EQ(LastCleaningResult().has_value(), true);
  Rest();
  platform::headless::AdvanceTime(400);
  ASSERT_TRUE(TipShown());
  EXPECT_EQ(LastLine(), c.lastLine);
  // Later samples do not change what that cleaning gave.
  SetUsage(90);
  Tick();
  EXPECT_EQ(LastLine(), c.lastLine);
}

const CleaningCase kCleaningCases[] = {
    {"GaveMemoryBack", 20, "前回のｸﾘｰﾆﾝｸﾞ +30 MB (14:07)"},
    {"GaveNothingBack", 62, "前回のｸﾘｰﾆﾝｸﾞ -12 MB (14:07)"},
    {"SkippedForWantOfMemory", 20, "前回のｸﾘｰﾆﾝｸﾞ 見送り (空きﾒﾓﾘ不足) (14:07)", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TipAfterCleaning, ::testing::ValuesIn(kCleaningCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavik
