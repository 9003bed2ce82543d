// A top-level window's placement and state, as either backend's window system keeps it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/screen.h"
#include "platform/window.h"
#include "test_files.h"
#include "window_flag_rows.h"

namespace {

using platform::Rect;

// A Rect holds edges, not a size: moved to (40, 30), a 120 by 90 window ends at 160 and 120.
// Moving changes no size, so at (-20, 10) it ends at 100 and 100.
TEST(Window, FramelessBoundsAreTheClientArea) {
  platform::Window window({"tavik-test", false, false});
  window.Resize(120, 90);
  window.Move(40, 30);
  EXPECT_EQ(window.Bounds(), (Rect{40, 30, 160, 120}));
  window.Move(-20, 10);  // left of the primary monitor is a place too
  EXPECT_EQ(window.Bounds(), (Rect{-20, 10, 100, 100}));
  EXPECT_EQ(window.surface().ScaleWidthPixels(), 120);
  EXPECT_EQ(window.surface().ScaleHeightPixels(), 90);
}

// The place option mixes two measures: its corner is that of the whole window, while its size,
// here 160 - 40 = 120 by 120 - 30 = 90, is that of the client area. With a frame, Bounds is
// therefore compared with that of a window placed by Resize and Move, not with the place itself.
TEST(Window, MadeInPlaceStandsWhereMoveAndResizeWouldPutIt) {
  for (bool framed : {false, true}) {
    platform::Window placed({.title = "tavik-test", .framed = framed, .place = Rect{40, 30, 160, 120}});
    platform::Window moved({"tavik-test", false, framed});
    moved.Resize(120, 90);
    moved.Move(40, 30);
    EXPECT_EQ(placed.Bounds(), moved.Bounds()) << framed;
    EXPECT_EQ(placed.Bounds().left, 40) << framed;
    EXPECT_EQ(placed.Bounds().top, 30) << framed;
    EXPECT_EQ(placed.surface().ScaleWidthPixels(), 120) << framed;
    EXPECT_EQ(placed.surface().ScaleHeightPixels(), 90) << framed;
  }
}

// SetBounds, unlike Resize, counts the frame in the size.
TEST(Window, SetBoundsPlacesTheWholeWindow) {
  for (bool framed : {false, true}) {
    platform::Window window({"tavik-test", false, framed});
    window.Resize(120, 90);
    const Rect before = window.Bounds();
    // The frame's thickness depends on the system, so it is measured as what Bounds has beyond the
    // 120 by 90 client area; without a frame both figures should be 0.
    const int frameWidth = before.Width() - 120, frameHeight = before.Height() - 90;
    const Rect wanted{50, 40, 50 + 180 + frameWidth, 40 + 135 + frameHeight};
    window.SetBounds(wanted);
    EXPECT_EQ(window.Bounds(), wanted) << framed;
    // The client area is what the frame leaves of it.
    EXPECT_EQ(window.surface().ScaleWidthPixels(), 180) << framed;
    EXPECT_EQ(window.surface().ScaleHeightPixels(), 135) << framed;
  }
}

// Twips per pixel times pixels per inch must give the 1440 twips of an inch, as 15 * 96 does. The
// product may be off by two per cent, 28.8 either way.
TEST(Window, ItsDpiIsThatOfALogicalInchOfTheScreen) {
  platform::Window window({"tavik-test", false, true});
  // Twips of the screen as forms without a window use them, at the window's resolution.
  EXPECT_NEAR(platform::GetScreenInfo().twipsPerPixelY * window.Dpi(), 1440, 1440 * 0.02);
}

TEST(Window, ShowHideAndTopMost) {
  platform::Window window({"tavik-test", false, false});
  window.Resize(50, 50);
  EXPECT_FALSE(window.Visible());
  window.Show();
  EXPECT_TRUE(window.Visible());
  window.SetTopMost(true);
  EXPECT_TRUE(window.TopMost());
  window.SetTopMost(false);
  EXPECT_FALSE(window.TopMost());
  window.Hide();
  EXPECT_FALSE(window.Visible());
}

class WindowFlags : public testing::TestWithParam<platform_test::WindowFlagRow> {};

// Each row starts from a window of its own, so no flag carries over from the row before.
TEST_P(WindowFlags, AreWhatTheProgramSet) {
  const platform_test::WindowFlagRow& row = GetParam();
  platform::Window window({"tavik-test", false, row.framed});
  window.Resize(50, 50);
  platform_test::TakeSteps(window, row.steps);
  EXPECT_EQ(window.Visible(), row.visible);
  EXPECT_EQ(window.TopMost(), row.topMost);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowFlags, testing::ValuesIn(platform_test::WindowFlagRows()),
                         [](const auto& info) { return platform_test::TestName(info.param.name); });

// A centred window has equal gaps on both sides, so its left and right edges add up to the
// screen's width. When the space left over is odd the gaps differ by one pixel, and so may the
// sum: on a screen 1921 wide, a window from 860 to 1060 gives 1920.
TEST(Window, CentreOnScreenCentresTheWholeWindow) {
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  for (bool framed : {false, true}) {
    platform::Window window({"tavik-test", false, framed});
    window.Resize(200, 100);
    window.CentreOnScreen();
    const Rect bounds = window.Bounds();
    EXPECT_GE(bounds.Width(), 200) << framed;
    EXPECT_LE(std::abs(bounds.left + bounds.right - screen.widthPixels), 1) << framed;
    EXPECT_LE(std::abs(bounds.top + bounds.bottom - screen.heightPixels), 1) << framed;
  }
}

TEST(Screen, WorkAreaLiesOnTheVirtualScreen) {
  const Rect all = platform::VirtualScreen();
  ASSERT_GT(all.Width(), 0);
  ASSERT_GT(all.Height(), 0);
  // The result is optional, so its presence is asserted before it is read.
  const auto area = platform::WorkAreaAt({10, 10, 110, 110});
  ASSERT_TRUE(area.has_value());
  EXPECT_GT(area->Width(), 0);
  EXPECT_GE(area->left, all.left);
  EXPECT_GE(area->top, all.top);
  EXPECT_LE(area->right, all.right);
  EXPECT_LE(area->bottom, all.bottom);
}

// The monitors the system lists make up the virtual screen, each work area on its monitor,
// and the portable rule picks the monitor whose work area the system gives for a window.
TEST(Screen, MonitorsMakeUpTheVirtualScreen) {
  const std::vector<platform::Monitor> monitors = platform::Monitors();
  ASSERT_FALSE(monitors.empty());
  // The union starts from a real monitor; starting from an empty Rect would pull the point (0, 0)
  // into it even where no monitor covers it.
  Rect box = monitors.front().bounds;
  for (const auto& m : monitors) {
    EXPECT_GT(m.bounds.Width(), 0);
    EXPECT_GE(m.workArea.left, m.bounds.left);
    EXPECT_GE(m.workArea.top, m.bounds.top);
    EXPECT_LE(m.workArea.right, m.bounds.right);
    EXPECT_LE(m.workArea.bottom, m.bounds.bottom);
    // Grows the box to take in this monitor: {0, 0, 1920, 1080} and {1920, 0, 3840, 1080} make {0,
    // 0, 3840, 1080}.
    box = {std::min(box.left, m.bounds.left), std::min(box.top, m.bounds.top),
           std::max(box.right, m.bounds.right), std::max(box.bottom, m.bounds.bottom)};
    // A 50 pixel square set 10 pixels in from the monitor's top left corner, so that this monitor
    // is the one both lookups should settle on.
    const Rect inside{m.bounds.left + 10, m.bounds.top + 10, m.bounds.left + 60,
                      m.bounds.top + 60};
    const platform::Monitor* nearest = platform::NearestMonitor(monitors, inside);
    ASSERT_NE(nearest, nullptr);
    EXPECT_EQ(platform::WorkAreaAt(inside), nearest->workArea);
  }
  EXPECT_EQ(box, platform::VirtualScreen());
}

}  // namespace
