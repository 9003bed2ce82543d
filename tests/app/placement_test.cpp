#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gauge/frm_main.h"
#include "menu/frm_menu.h"
#include "options_fixture.h"
#include "options/frm_option.h"

namespace tavik {
namespace {

using platform::Rect;
using platform::headless::Monitor;
using testing::MeterTest;

class Placement : public MeterTest {
 protected:
  void DropAt(int left, int top) {
    platform::headless::SetDragDrop(std::make_pair(left, top));
    const int centre = app_.settings.Size / 2;  // inside the round shape
    platform::headless::MouseDown(meter_->gauge().window(), platform::MouseButton::Left, centre,
                                  centre);
  }
  std::pair<int, int> TopLeft() {
    const Rect b = meter_->gauge().window().Bounds();
    return {b.left, b.top};
  }
};

// One screen of 1024 x 768 with a task bar of 40 pixels at the bottom.
const Monitor kPrimary{{0, 0, 1024, 768}, {0, 0, 1024, 728}};

TEST_F(Placement, ADropIsPulledBackInsideTheWorkArea) {
  platform::headless::SetMonitors({kPrimary});
  Start();
  const struct {
    int left, top, expectedLeft, expectedTop;
  } drops[] = {
      {-40, 300, 0, 300},    // half off the left edge
      {1000, 300, 929, 300}, // off the right edge
      {929, 300, 929, 300},  // exactly touching the right edge
      {500, 700, 500, 633},  // over the task bar
      {500, -10, 500, 0},    // off the top
      {-500, -500, 0, 0},
      {300, 200, 300, 200},  // inside: stays
  };
  for (const auto& d : drops) {
    DropAt(d.left, d.top);
    EXPECT_EQ(TopLeft(), std::make_pair(d.expectedLeft, d.expectedTop)) << d.left << "," << d.top;
  }
}

TEST_F(Placement, AGaugeTallerThanTheWorkArea) {
  platform::headless::SetMonitors({kPrimary});
  Start("Size=768\n");
  DropAt(0, -5);
  EXPECT_EQ(TopLeft().second, 0);  // top aligned
  DropAt(0, 10);
  EXPECT_EQ(TopLeft().second, 728 - 768);  // bottom aligned, top above the area
}

TEST_F(Placement, AFixedPositionOrAnotherButtonDoesNotDrag) {
  Start("FormFix=True\n");
  const auto before = TopLeft();
  DropAt(10, 10);
  EXPECT_EQ(TopLeft(), before);
  EXPECT_EQ(platform::headless::SystemMoves(meter_->gauge().window()), 0);
  app_.settings.FormFix = false;
  platform::headless::SetDragDrop(std::make_pair(10, 10));
  platform::headless::MouseDown(meter_->gauge().window(), platform::MouseButton::Middle, 1, 1);
  EXPECT_EQ(TopLeft(), before);
  DropAt(10, 10);
  EXPECT_EQ(TopLeft(), std::make_pair(10, 10));
}

TEST_F(Placement, AFailingWorkAreaQueryFallsBackToTheWholeScreen) {
  platform::headless::SetMonitors({kPrimary});
  platform::headless::SetWorkAreaFails(true);
  Start();
  DropAt(500, 700);
  EXPECT_EQ(TopLeft(), std::make_pair(500, 673));
}

TEST_F(Placement, EachMonitorHasItsOwnWorkAreaAndAGaugeStaysOnItsMonitor) {
  const Monitor second{{1024, -200, 2304, 824}, {1024, -200, 2304, 784}};
  platform::headless::SetMonitors({kPrimary, second});
  Start();
  DropAt(2250, 760);
  EXPECT_EQ(TopLeft(), std::make_pair(2209, 689));
  DropAt(1030, -300);
  EXPECT_EQ(TopLeft(), std::make_pair(1030, -200));
  // Saved there (beyond 16-bit twips), it comes back there at the next start.
  app_.settings.Left = 0;
  EXPECT_THROW(platform::headless::RequestClose(meter_->gauge().window()),
               testing::ProgramEnded);
  meter_.reset();
  app_ = AppState{};
  Start();
  EXPECT_EQ(TopLeft(), std::make_pair(1030, -200));
  EXPECT_EQ(app_.settings.Left, 1030 * 15);
}

// A place saved on a monitor layout that has changed since: at start the gauge is moved into
// the work area of the nearest monitor unless it lies mostly on one; with one monitor the
// settings' own limits are the whole rule.
struct StartLayoutRow {
  std::string name;
  platform::ScreenInfo primary;
  std::vector<Monitor> monitors;
  int savedLeft, savedTop;
  int expectedLeft, expectedTop;
  friend void PrintTo(const StartLayoutRow& row, std::ostream* out) { *out << row.name; }
};

// A large monitor with a task bar and a smaller one to its right, top edges aligned.
const Monitor kLarge{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};
const Monitor kSmallRight{{1920, 0, 3200, 720}, {1920, 0, 3200, 720}};
const platform::ScreenInfo kLargeScreen{1920, 1080, 15, 15};
const platform::ScreenInfo kSmallScreen{1024, 768, 15, 15};

class StartLayout : public MeterTest, public ::testing::WithParamInterface<StartLayoutRow> {};

TEST_P(StartLayout, AGaugeNoMonitorShowsComesBackOnTheNearest) {
  const StartLayoutRow& row = GetParam();
  platform::headless::SetScreen(row.primary);
  platform::headless::SetMonitors(row.monitors);
  Start("Top= " + std::to_string(row.savedTop) + "\nLeft= " + std::to_string(row.savedLeft) +
        "\n");
  const Rect at = meter_->gauge().window().Bounds();
  EXPECT_EQ(std::make_pair(at.left, at.top), std::make_pair(row.expectedLeft, row.expectedTop));
  // The settings hold the place the gauge stands at.
  EXPECT_EQ(app_.settings.Left, row.expectedLeft * 15);
  EXPECT_EQ(app_.settings.Top, row.expectedTop * 15);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StartLayout,
    ::testing::ValuesIn(std::vector<StartLayoutRow>{
        // One monitor: a gauge partly beyond the left edge or over the task bar stays.
        {"one_monitor_partly_left_of_the_screen", kSmallScreen, {kPrimary}, -50, 300, -50, 300},
        {"one_monitor_over_the_task_bar", kSmallScreen, {kPrimary}, 500, 700, 500, 673},
        {"one_monitor_inside", kSmallScreen, {kPrimary}, 200, 100, 200, 100},
        // Two monitors of different sizes: the box around them has a gap below the small one.
        {"on_the_small_monitor", kLargeScreen, {kLarge, kSmallRight}, 2500, 300, 2500, 300},
        {"in_the_gap_below_the_small_monitor", kLargeScreen, {kLarge, kSmallRight},
         2500, 900, 2500, 625},
        {"mostly_in_the_gap_beside_the_large_one", kLargeScreen, {kLarge, kSmallRight},
         1900, 900, 1825, 900},
        {"across_the_edge_mostly_on_the_small_one", kLargeScreen, {kLarge, kSmallRight},
         1880, 100, 1880, 100},
        // The box's own limit first (its bottom edge), then the small monitor's work area.
        {"beyond_the_box_in_the_far_corner", kLargeScreen, {kLarge, kSmallRight},
         3100, 1000, 3100, 625},
        // The monitor right of the primary has gone; one above and to the right remains.
        {"where_a_monitor_has_gone", kSmallScreen,
         {kPrimary, {{1024, -600, 2048, 0}, {1024, -600, 2048, -40}}}, 1500, 300, 1500, -135},
        // A smaller monitor above: the place to its right is nearest to the large one below.
        {"right_of_a_smaller_monitor_above", kLargeScreen,
         {kLarge, {{0, -768, 1024, 0}, {0, -768, 1024, -40}}}, 1500, -400, 1500, 0},
        // Wholly on a monitor left of the primary, over its task bar: it stays, as on one.
        {"on_the_monitor_left_of_the_primary", kSmallScreen,
         {kPrimary, {{-1280, 0, 0, 1024}, {-1280, 0, 0, 984}}}, -700, 900, -700, 900},
    }),
    [](const auto& info) { return info.param.name; });

TEST(StartPlace, NoMonitorsListedLeavesThePlace) {
  EXPECT_EQ(StartPlace({5000, 5000, 5095, 5095}, {}), std::make_pair(5000, 5000));
}

// ---- When the screens change while the meter runs ----

struct ChangeRow {
  const char* name;
  Rect bounds;
  std::vector<Monitor> monitors;
  std::pair<int, int> expected;
};

class BackOnAMonitorTable : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(BackOnAMonitorTable, PullsTheWindowIntoAWorkAreaByTheRuleOfADrop) {
  const ChangeRow& row = GetParam();
  EXPECT_EQ(BackOnAMonitor(row.bounds, row.monitors), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BackOnAMonitorTable,
    ::testing::ValuesIn(std::vector<ChangeRow>{
        // 1600 x 1200 became 1024 x 768 with a task bar: the corner place is wholly outside.
        {"a_screen_that_shrank", {1480, 1080, 1575, 1175}, {kPrimary}, {929, 633}},
        {"still_inside", {300, 200, 395, 295}, {kPrimary}, {300, 200}},
        {"partly_beyond_the_left_edge", {-40, 200, 55, 295}, {kPrimary}, {0, 200}},
        // The monitor on the right went: the one that remains is the nearest.
        {"its_monitor_went", {2500, 300, 2595, 395}, {kLarge}, {1825, 300}},
        {"mostly_on_the_second_monitor", {1900, 100, 1995, 195}, {kLarge, kSmallRight},
         {1920, 100}},
        // A work area not yet told of the change reaches past the new screen.
        {"a_work_area_larger_than_its_monitor", {1480, 1080, 1575, 1175},
         {{{0, 0, 1024, 768}, {0, 0, 1600, 1160}}}, {929, 673}},
        {"no_monitor_listed", {1480, 1080, 1575, 1175}, {}, {1480, 1080}},
        // Larger than the work area: as a drop, the bottom and right edges inside.
        {"a_window_larger_than_the_area", {500, 500, 1600, 1300}, {kPrimary}, {-76, -72}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

class DisplayChange : public testing::Options {
 protected:
  static constexpr platform::ScreenInfo kBigScreen{1600, 1200, 15, 15};
  void SetUp() override {
    Options::SetUp();
    platform::headless::SetScreen(kBigScreen);
    platform::headless::SetMonitors({{{0, 0, 1600, 1200}, {0, 0, 1600, 1160}}});
  }
  static void Shrink(bool announced = true) {
    platform::headless::SetScreen(kSmallScreen);
    platform::headless::SetMonitors({kPrimary});
    if (announced) platform::headless::ChangeDisplays();
  }
  static std::pair<int, int> TopLeftOf(platform::Window& window) {
    const Rect b = window.Bounds();
    return {b.left, b.top};
  }
};

TEST_F(DisplayChange, TheGaugeAndItsOpenDialogsComeBackOntoTheSmallerScreen) {
  Start("Top= 1080\nLeft= 1480\n");
  const std::string before = ReadFile(PathIn("tavik.ini"));
  platform::Window& gauge = meter_->gauge().window();
  ASSERT_EQ(TopLeftOf(gauge), std::make_pair(1480, 1080));
  Open();
  platform::Window& options = Dlg().window();
  options.Move(1200, 900);
  platform::headless::SetMenuChooser(
      [](const std::vector<platform::MenuItem>&) { return std::optional<int>(FrmMenu::mnuAbout); });
  platform::headless::MouseUp(gauge, platform::MouseButton::Right, 40, 40);
  ASSERT_NE(meter_->loadedMenu(), nullptr);
  platform::Window& about = meter_->loadedMenu()->window();
  ASSERT_TRUE(about.Visible());
  about.Move(1300, 1000);

  Shrink();
  EXPECT_EQ(TopLeftOf(gauge), std::make_pair(929, 633));
  const Rect o = options.Bounds(), a = about.Bounds();
  EXPECT_EQ(std::make_pair(o.right, o.bottom), std::make_pair(1024, 728));
  EXPECT_EQ(std::make_pair(a.right, a.bottom), std::make_pair(1024, 728));
  // Nothing is written until the close, which keeps the new place.
  EXPECT_EQ(ReadFile(PathIn("tavik.ini")), before);
  EXPECT_THROW(platform::headless::RequestClose(gauge), testing::ProgramEnded);
  const std::string after = ReadFile(PathIn("tavik.ini"));
  EXPECT_NE(after.find("Top= 633"), std::string::npos) << after;
  EXPECT_NE(after.find("Left= 929"), std::string::npos) << after;
}

// Wine tells no window of a change made outside it: the sampling cycle looks every 3 s.
TEST_F(DisplayChange, AChangeTheSystemDoesNotAnnounceIsFoundWithinThreeSeconds) {
  Start("Top= 1080\nLeft= 1480\nIntTim=1000\n");
  platform::headless::AdvanceTime(1000);  // the first look notes the layout
  Shrink(false);
  platform::headless::AdvanceTime(2000);
  EXPECT_EQ(TopLeftOf(meter_->gauge().window()), std::make_pair(1480, 1080));
  platform::headless::AdvanceTime(2000);
  EXPECT_EQ(TopLeftOf(meter_->gauge().window()), std::make_pair(929, 633));
}

TEST_F(DisplayChange, AGaugeThatStillFitsStaysWhereItIs) {
  Start("Top= 100\nLeft= 200\n");
  Shrink();
  EXPECT_EQ(TopLeftOf(meter_->gauge().window()), std::make_pair(200, 100));
}

// A larger size chosen in the options dialog keeps the gauge inside the work area.
class ApplyPlace : public testing::Options {};

TEST_F(ApplyPlace, ABiggerSizeFromTheDialogKeepsTheGaugeInsideTheWorkArea) {
  platform::headless::SetMonitors({kPrimary});
  const struct {
    const char* ini;
    const char* size;
    std::pair<int, int> expected;
  } rows[] = {
      {"Top= 650\nLeft= 900\n", "768", {256, -40}},  // taller than the work area: bottom kept
      {"Top= 650\nLeft= 900\n", "200", {824, 528}},
      {"Top= 100\nLeft= 100\n", "200", {100, 100}},
      // The same size leaves a place partly beyond the left edge alone, as at start.
      {"Top= 100\nLeft= -50\n", "95", {-50, 100}},
  };
  for (const auto& row : rows) {
    Start(row.ini);
    Open();
    SetSize(row.size);
    platform::headless::Click(*Dlg().CmdOK);
    const Rect b = meter_->gauge().window().Bounds();
    EXPECT_EQ(std::make_pair(b.left, b.top), row.expected) << row.ini << row.size;
    meter_.reset();
  }
}

}  // namespace
}  // namespace tavik
