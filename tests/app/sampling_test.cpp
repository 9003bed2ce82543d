/*
 * Checks what one sampling tick does: when the gauge redraws, when the loaded menu form is
 * refreshed and when an automatic cleaning starts. A test sets the memory usage, starts the gauge
 * with settings text, then calls Tick or advances virtual time. Results are read from app_.sample,
 * the drawing history, the two timers' Enabled state and the cleaner's recorded calls. Where a
 * test needs a cleaner, it installs it before Start.
 */
#include <gtest/gtest.h>

#include "menu/frm_menu.h"
#include "meter_fixture.h"

namespace tavik {
namespace {

using platform::headless::DrawOp;
using testing::MeterTest;

// A redraw adds one line to the history in these tests, so the count equals the redraws since
// ResetHistory.
int LinesDrawn(const platform::Window& w) {
  int lines = 0;
  for (const auto& op : platform::headless::History(w))
    lines += op.kind == DrawOp::Kind::Line;
  return lines;
}

class Sampling : public MeterTest {};

TEST_F(Sampling, RedrawsOnlyWhenTheWholePercentChanges) {
  Start();
  platform::Window& w = meter_->gauge().window();
  platform::headless::ResetHistory(w);
  // linesAfter is a running total. The first two ticks repeat the 50 percent sampled at start and
  // draw nothing; 51, 49 and 100 each differ from the value before and add one line.
  const struct {
    int usage;
    int linesAfter;
  } ticks[] = {{50, 0}, {50, 0}, {51, 1}, {51, 1}, {49, 2}, {49, 2}, {100, 3}};
  for (const auto& t : ticks) {
    SetUsage(t.usage);
    Tick();
    EXPECT_EQ(LinesDrawn(w), t.linesAfter) << t.usage;
    EXPECT_EQ(meter_->gauge().LastMemUse(), t.usage);
  }
  EXPECT_EQ(app_.PinPos, 85);
  EXPECT_EQ(platform::headless::ImageOps(w).back().text, "100%");
}

// The sample stays at 50 while hidden although usage is 80. The timer must still be on afterwards,
// or a gauge shown again would never resume sampling.
TEST_F(Sampling, AHiddenGaugeOnlyRearmsTheTimer) {
  Start();
  meter_->gauge().window().Hide();
  SetUsage(80);
  Tick();
  EXPECT_EQ(app_.sample.MemUse, 50);
  EXPECT_TRUE(meter_->gauge().timer().Enabled());
  meter_->gauge().window().Show();
  Tick();
  EXPECT_EQ(app_.sample.MemUse, 80);
}

TEST_F(Sampling, TheAboutLineFollowsEveryTickWhileTheMenuFormIsLoaded) {
  Start();
  meter_->OpenMenu();  // dismissed; the form stays loaded
  ASSERT_NE(meter_->loadedMenu(), nullptr);
  // 200 MiB is 204,800 KB and half of it is free. The percentage stays at 50, so the label cannot
  // depend on the redraw condition.
  SetUsage(50, 200 * testing::kMiB);  // same percentage, other figures
  Tick();
  EXPECT_EQ(platform::headless::Labels(meter_->loadedMenu()->window())[3]->Text(),
            "Total : 204,800KB  Free : 102,400KB");
  meter_->loadedMenu()->Unload();
  EXPECT_EQ(meter_->loadedMenu(), nullptr);
}

struct RuleCase {
  const char* name;
  int usage;
  std::string ini;
  bool withCleaner;
  int cleanings;
};

class AutomaticRule : public MeterTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(AutomaticRule, CleansAtOrAboveTheThreshold) {
  const RuleCase& c = GetParam();
  if (c.withCleaner) InstallCleaner();
  SetUsage(c.usage);
  Start(c.ini);
  Tick();
  EXPECT_EQ(CleaningCount(), c.cleanings);
  // The hold timer runs exactly when a cleaning was started; the sampling timer runs in every
  // case.
  EXPECT_EQ(meter_->gauge().timerAtClMinInt().Enabled(), c.cleanings > 0);
  EXPECT_TRUE(meter_->gauge().timer().Enabled());
}

// Ends with a newline so that a test can append further keys.
const std::string kAuto = "AtClnMem=1\nAtClnMemUse=95\nMemClnSZ=24\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticRule,
    ::testing::Values(RuleCase{"Below", 94, kAuto, true, 0},
                      RuleCase{"AtThreshold", 95, kAuto, true, 1},
                      RuleCase{"Above", 96, kAuto, true, 1},
                      RuleCase{"Off", 99, "AtClnMem=0\n", true, 0},
                      RuleCase{"NoCleaner", 99, kAuto, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sampling, ASecondAutomaticCleaningWaitsForTheHoldToEnd) {
  InstallCleaner();
  SetUsage(97);
  Start(kAuto + "AtClnMinIntTim=5\n");
  Tick();
  ASSERT_EQ(CleaningCount(), 1);
  EXPECT_EQ(Cleanings(), "-g 24\n");
  EXPECT_EQ(app_.AtClnMinIntLeft, 5);
  // Usage stays at 97, above the threshold, so only the hold keeps the count at 1 during these
  // minutes.
  for (int minute = 1; minute <= 4; ++minute) {
    platform::headless::AdvanceTime(60000);
    EXPECT_EQ(app_.AtClnMinIntLeft, 5 - minute);
    EXPECT_EQ(CleaningCount(), 1) << minute;
  }
  // The fifth minute tick ends the hold; the next sample cleans again.
  platform::headless::AdvanceTime(60000);
  EXPECT_EQ(app_.AtClnMinIntLeft, 0);
  EXPECT_FALSE(meter_->gauge().timerAtClMinInt().Enabled());
  Tick();
  EXPECT_EQ(CleaningCount(), 2);
}

TEST_F(Sampling, ASizeOfZeroIsPassedOn) {
  InstallCleaner();
  SetUsage(99);
  Start("AtClnMem=1\nMemClnSZ=0\n");
  // Set after Start because loading replaces a zero size with the first slot's value.
  app_.settings.MemClnSZ = 0;  // as if the first slot were empty
  Tick();
  EXPECT_EQ(Cleanings(), "-g 0\n");
}

// The cleaner is present at Start and removed before the tick, so the launch itself fails. The
// hold still begins at its default of 5 minutes, which keeps a broken cleaner from being retried
// at every sample.
TEST_F(Sampling, AFailedStartStillStartsTheHold) {
  InstallCleaner();
  SetUsage(99);
  Start(kAuto);
  std::filesystem::remove(PathIn("sorbela.dll"));  // gone since start-up
  Tick();
  EXPECT_TRUE(meter_->gauge().timerAtClMinInt().Enabled());
  EXPECT_EQ(app_.AtClnMinIntLeft, 5);
  EXPECT_TRUE(meter_->gauge().timer().Enabled());
}

TEST_F(Sampling, TheTimerIsOffDuringTheWaitAndAManualCleaningNestsInside) {
  InstallCleaner(0.5);
  SetUsage(99);
  Start(kAuto);
  bool checked = false;
  // The posted event runs while Tick waits for the slow cleaner. The checked flag proves that it
  // ran, since otherwise its expectations would be skipped silently.
  platform::headless::PostEvent([&] {
    EXPECT_FALSE(meter_->gauge().timer().Enabled());
    EXPECT_TRUE(meter_->gauge().timerAtClMinInt().Enabled());
    meter_->OpenMenu();  // loads the form; dismissed
    meter_->loadedMenu()->RunCommand(FrmMenu::mnuMemCl);
    // The inner cleaning ended first and switched sampling on inside the outer wait.
    EXPECT_TRUE(meter_->gauge().timer().Enabled());
    EXPECT_EQ(CleaningCount(), 2);
    checked = true;
  });
  Tick();
  EXPECT_TRUE(checked);
  EXPECT_EQ(CleaningCount(), 2);
  EXPECT_TRUE(meter_->gauge().timer().Enabled());
}

TEST_F(Sampling, TheNextSampleComesOneIntervalAfterTheCleaningEnds) {
  InstallCleaner(0.3);
  SetUsage(99);
  Start(kAuto + "IntTim=250\n");
  Tick();  // cleans; virtual time stands still during the real wait
  ASSERT_EQ(CleaningCount(), 1);
  // The interval counts from the end of the cleaning: 249 ms later the old 99 still stands, and at
  // 250 ms the new 60 is read.
  SetUsage(60);
  platform::headless::AdvanceTime(249);
  EXPECT_EQ(app_.sample.MemUse, 99);
  platform::headless::AdvanceTime(1);
  EXPECT_EQ(app_.sample.MemUse, 60);
}

}  // namespace
}  // namespace tavik
