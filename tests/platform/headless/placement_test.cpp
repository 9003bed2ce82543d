// Scripted monitors and work areas, centring, and the system's move loop.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../test_files.h"
#include "headless_fixture.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace {

namespace headless = platform::headless;
using platform::Rect;

// Two monitors side by side; the left one has a task bar along its bottom.
const std::vector<headless::Monitor> kTwoMonitors = {
    {{0, 0, 1024, 768}, {0, 0, 1024, 728}},
    {{1024, 0, 2304, 1024}, {1024, 0, 2304, 1024}},
};

// A window rectangle and the work area it should be given. Rectangles are left, top, right,
// bottom.
struct WorkAreaRow {
  std::string name;
  friend void PrintTo(const WorkAreaRow& row, std::ostream* out) { *out << row.name; }
  Rect bounds;
  Rect expected;
};

class WorkAreaTest : public platform_test::HeadlessTest,
                     public ::testing::WithParamInterface<WorkAreaRow> {};

// The monitor with the largest overlap wins. When the rectangle touches no monitor, the nearest
// one is used.
TEST_P(WorkAreaTest, ComesFromTheMonitorHoldingMostOfTheWindow) {
  headless::SetMonitors(kTwoMonitors);
  EXPECT_EQ(platform::WorkAreaAt(GetParam().bounds), GetParam().expected);
}

// The monitors meet at x = 1024. From 960 to 1060, 64 columns lie on the left and 36 on the right;
// from 1000 to 1100 it is 24 against 76. The rectangle below starts 132 pixels under the left
// monitor but is 824 pixels short of the right one.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkAreaTest,
    ::testing::ValuesIn(std::vector<WorkAreaRow>{
        {"inside_left", {100, 100, 200, 200}, kTwoMonitors[0].workArea},
        {"inside_right", {1500, 100, 1600, 200}, kTwoMonitors[1].workArea},
        {"mostly_left", {960, 0, 1060, 100}, kTwoMonitors[0].workArea},
        {"mostly_right", {1000, 0, 1100, 100}, kTwoMonitors[1].workArea},
        {"below_the_left_one_is_nearest_to_it", {100, 900, 200, 1000}, kTwoMonitors[0].workArea},
        {"far_right_is_nearest_to_the_right_one", {3000, 0, 3100, 100}, kTwoMonitors[1].workArea},
        {"far_left", {-500, 100, -400, 200}, kTwoMonitors[0].workArea},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

class PlacementTest : public platform_test::HeadlessTest {};

// Without scripted monitors there is a single one the size of the screen, with no task bar taken
// off, and it changes along with SetScreen.
TEST_F(PlacementTest, OneMonitorByDefaultFollowingTheScreen) {
  EXPECT_EQ(platform::WorkAreaAt({0, 0, 10, 10}), (Rect{0, 0, 1024, 768}));
  EXPECT_EQ(platform::VirtualScreen(), (Rect{0, 0, 1024, 768}));
  headless::SetScreen({800, 600, 15, 15});
  EXPECT_EQ(platform::WorkAreaAt({0, 0, 10, 10}), (Rect{0, 0, 800, 600}));
  EXPECT_EQ(platform::VirtualScreen(), (Rect{0, 0, 800, 600}));
}

TEST_F(PlacementTest, VirtualScreenSpansEveryMonitor) {
  headless::SetMonitors({{{-1280, 200, 0, 1224}, {-1280, 200, 0, 1224}}, kTwoMonitors[0]});
  // The smallest rectangle around both: left from the first monitor, top 0 and right 1024 from the
  // second, bottom 1224 from the first.
  EXPECT_EQ(platform::VirtualScreen(), (Rect{-1280, 0, 1024, 1224}));
}

TEST_F(PlacementTest, MonitorsAreTheScriptedOnesOrTheScreen) {
  EXPECT_EQ(platform::Monitors(),
            (std::vector<headless::Monitor>{{{0, 0, 1024, 768}, {0, 0, 1024, 768}}}));
  headless::SetMonitors(kTwoMonitors);
  EXPECT_EQ(platform::Monitors(), kTwoMonitors);
  // With no monitor to choose from the result is null, so callers have to check the pointer.
  EXPECT_EQ(platform::NearestMonitor({}, {0, 0, 10, 10}), nullptr);
}

TEST_F(PlacementTest, WorkAreaCanFailUntilReset) {
  headless::SetWorkAreaFails(true);
  EXPECT_EQ(platform::WorkAreaAt({0, 0, 10, 10}), std::nullopt);
  // The scripted failure also empties the monitor list, not just the work area.
  EXPECT_TRUE(platform::Monitors().empty());
  headless::Reset();
  EXPECT_NE(platform::WorkAreaAt({0, 0, 10, 10}), std::nullopt);
}

TEST_F(PlacementTest, CentreOnScreen) {
  platform::Window window({"w", false, true});
  window.Resize(288, 152);  // 294 x 177 with the frame
  window.CentreOnScreen();
  // (1024 - 294) / 2 = 365 and (768 - 177) / 2 = 295.5, cut to 295. The framed size is what gets
  // centred, not the 288 x 152 inside it.
  EXPECT_EQ(window.Bounds(), (Rect{365, 295, 659, 472}));
}

TEST_F(PlacementTest, SystemMoveDropsTheWindowOnceWhereScripted) {
  platform::Window window({"w", false, false});
  window.Resize(100, 100);
  window.Move(10, 20);
  // The new top left corner, used up by the next system move. A negative y is accepted, so the
  // window may lie partly above the screen.
  headless::SetDragDrop(std::make_pair(300, -40));
  window.BeginSystemMove();
  EXPECT_EQ(window.Bounds(), (Rect{300, -40, 400, 60}));
  window.BeginSystemMove();  // no drop left: it stays
  EXPECT_EQ(window.Bounds(), (Rect{300, -40, 400, 60}));
  // The second move counts although the window stayed where it was.
  EXPECT_EQ(headless::SystemMoves(window), 2);
  headless::Reset();
  EXPECT_EQ(headless::SystemMoves(window), 0);
}

}  // namespace
