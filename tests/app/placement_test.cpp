#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gauge/frm_main.h"
#include "meter_fixture.h"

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

}  // namespace
}  // namespace tavik
