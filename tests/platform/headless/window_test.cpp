// In-memory windows: their state, the registry, and input as the window system delivers it.
#include <ostream>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/window.h"
#include "../test_files.h"

namespace {

namespace headless = platform::headless;
using platform::MouseButton;
using platform::Rect;

// Drives in-memory windows from two sides: the platform::Window calls a program makes, and the
// headless functions that deliver clicks, close requests and DPI changes or show what the window
// itself does not report. State tests set a property and read it back. Input tests install a
// callback on the window, deliver an event and compare what the callback recorded. The DPI tests
// set a window with a handler against windows without one, because the handler decides whether the
// suggested rectangle is used.
class WindowTest : public platform_test::HeadlessTest {};

TEST_F(WindowTest, KeepsItsState) {
  platform::Window window({"メモリ", true, false});
  EXPECT_FALSE(window.Visible());
  window.Move(-30, 40);
  window.Resize(120, 90);
  // Bounds holds edges, not a size: left -30 plus width 120 gives right 90, and top 40 plus height
  // 90 gives bottom 130.
  EXPECT_EQ(window.Bounds(), (Rect{-30, 40, 90, 130}));
  // Moving keeps the 120 x 90 size, so the right and bottom edges follow to 125 and 96.
  window.Move(5, 6);
  EXPECT_EQ(window.Bounds(), (Rect{5, 6, 125, 96}));
  window.Show();
  EXPECT_TRUE(window.Visible());
  window.SetTopMost(true);
  EXPECT_TRUE(window.TopMost());
  window.SetTopMost(false);
  EXPECT_FALSE(window.TopMost());
  EXPECT_EQ(headless::EllipticRegion(window), std::nullopt);
  window.SetEllipticRegion(121, 91);
  EXPECT_EQ(headless::EllipticRegion(window), std::make_pair(121, 91));
  EXPECT_EQ(headless::Title(window), "メモリ");
  EXPECT_TRUE(headless::ShownInTaskbar(window));
  window.Hide();
  EXPECT_FALSE(window.Visible());
}

TEST_F(WindowTest, AWindowTheSystemCouldNotMakeShowsNothing) {
  headless::SetWindowCreationFails(true);
  platform::Window window({"メモリ", false, true});
  // Switched off before the ASSERT below, which leaves the test at once when it fails.
  headless::SetWindowCreationFails(false);
  ASSERT_FALSE(window.Created());
  window.Show();
  EXPECT_FALSE(window.Visible());
  window.SetTopMost(true);  // kept, though there is nothing to raise
  EXPECT_TRUE(window.TopMost());
}

TEST_F(WindowTest, RegistryListsLiveWindowsInOrderOfCreation) {
  // Held by pointer so that it can be destroyed while the second window still lives.
  auto first = std::make_unique<platform::Window>(platform::WindowOptions{"1", false, false});
  platform::Window second({"2", false, true});
  EXPECT_EQ(headless::Windows(), (std::vector<platform::Window*>{first.get(), &second}));
  // Destroying a window takes it out of the registry; the later one stays listed.
  first.reset();
  EXPECT_EQ(headless::Windows(), std::vector<platform::Window*>{&second});
  EXPECT_FALSE(headless::ShownInTaskbar(second));
}

// The rows are filled by position, so the order of the fields matters. PrintTo makes a failure
// show the row's name instead of its raw bytes.
struct ClickRow {
  std::string name;
  friend void PrintTo(const ClickRow& row, std::ostream* out) { *out << row.name; }
  bool visible;
  bool region;  // the ellipse in 101 x 101 on a 100 x 100 window
  int x, y;
  bool delivered;
};

class ClickTest : public WindowTest, public ::testing::WithParamInterface<ClickRow> {};

TEST_P(ClickTest, ReachesTheWindowOnlyWhereItShows) {
  const ClickRow& row = GetParam();
  platform::Window window({"w", false, false});
  window.Resize(100, 100);
  if (row.region) window.SetEllipticRegion(101, 101);
  if (row.visible) window.Show();
  // A list rather than a flag, so a click delivered twice or with other coordinates fails as well.
  std::vector<std::string> seen;
  window.onMouseDown = [&](MouseButton b, int x, int y) {
    seen.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(x) +
                   "," + std::to_string(y));
  };
  headless::MouseDown(window, MouseButton::Right, row.x, row.y);
  // The 2 is the integer value of MouseButton::Right. A click that must not arrive leaves the list
  // empty.
  const std::vector<std::string> expected =
      row.delivered ? std::vector<std::string>{"down 2 " + std::to_string(row.x) + "," +
                                               std::to_string(row.y)}
                    : std::vector<std::string>{};
  EXPECT_EQ(seen, expected);
}

// The ellipse has its centre near 50,50 and a radius of about 50. The point 1,50 is some 49 away
// and inside; 2,2 is about 68 away and outside, though within the window's rectangle. Without a
// region that same corner takes the click. Columns run from 0 to 99, so x = 100 is the first one
// outside.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClickTest,
    ::testing::ValuesIn(std::vector<ClickRow>{
        {"centre", true, true, 50, 50, true},
        {"near_left_edge", true, true, 1, 50, true},
        {"corner_outside_ellipse", true, true, 2, 2, false},
        {"far_corner_outside_ellipse", true, true, 98, 98, false},
        {"corner_without_region", true, false, 2, 2, true},
        {"outside_the_window", true, false, 100, 50, false},
        {"negative", true, false, -1, 5, false},
        {"hidden_window", false, false, 50, 50, false},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST_F(WindowTest, ReleaseReachesTheWindowThatHoldsTheMouse) {
  platform::Window window({"w", false, false});
  window.Resize(10, 10);
  window.Show();
  std::vector<int> ups;
  // Packs button and x into one number: Left is 1, so x = 500 gives 1500. That x lies far outside
  // the 10 x 10 window, and the release must arrive all the same.
  window.onMouseUp = [&](MouseButton b, int x, int) { ups.push_back(static_cast<int>(b) * 1000 + x); };
  headless::MouseUp(window, MouseButton::Left, 500, 3);
  EXPECT_EQ(ups, std::vector<int>{1500});
}

TEST_F(WindowTest, CloseRequestGoesToTheHandler) {
  platform::Window window({"w", false, false});
  window.Show();
  int closes = 0;
  window.onClose = [&] { ++closes; };
  headless::RequestClose(window);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(window.Visible());  // the handler decides what follows
  // With no handler left, the request itself hides the window.
  window.onClose = nullptr;
  headless::RequestClose(window);
  EXPECT_FALSE(window.Visible());
}

}  // namespace

namespace {

class DpiChangeTest : public platform_test::HeadlessTest {};

TEST_F(DpiChangeTest, WithoutAHandlerTheWindowTakesTheSuggestedRectangle) {
  platform::Window window({"tavik-test", false, true});
  window.Resize(200, 100);
  EXPECT_EQ(window.Dpi(), 96);
  // The suggestion measures 306 x 159, while 200 x 100 scaled by 144/96 would be 300 x 150. A
  // window that scaled itself instead of taking the rectangle would fail here.
  headless::ChangeDpi(window, 144, Rect{10, 20, 316, 179});
  EXPECT_EQ(window.Dpi(), 144);
  EXPECT_EQ(window.Bounds(), (Rect{10, 20, 316, 179}));
}

TEST_F(DpiChangeTest, AHandlerHearsTheDpiAndTheRectangleAndDecides) {
  platform::Window window({"tavik-test", false, false});
  window.Resize(95, 95);
  window.Move(300, 200);
  std::vector<std::pair<int, Rect>> heard;
  window.onDpiChanged = [&](int dpi, const Rect& suggested) {
    heard.emplace_back(dpi, suggested);
    EXPECT_EQ(window.Dpi(), dpi);  // in force while the handler runs
  };
  headless::ChangeDpi(window, 192, Rect{400, 250, 590, 440});
  headless::ChangeDpi(window, 96, Rect{380, 240, 475, 335});
  // Stops the test before heard[0] and heard[1] are read from a list that is too short.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::make_pair(192, Rect{400, 250, 590, 440}));
  EXPECT_EQ(heard[1], std::make_pair(96, Rect{380, 240, 475, 335}));
  EXPECT_EQ(window.Bounds(), (Rect{300, 200, 395, 295}));  // the handler moved nothing
}

TEST_F(DpiChangeTest, TheScreensResolutionUntilAChangeComes) {
  headless::SetScreen({1920, 1080, 10, 10});
  platform::Window window({"tavik-test", false, true});
  EXPECT_EQ(window.Dpi(), 144);
  // Passing the window's own bounds changes the DPI alone, since without a handler the rectangle
  // is applied.
  headless::ChangeDpi(window, 120, window.Bounds());
  // After a change of its own the window keeps 120, whatever the screen says later.
  headless::SetScreen({1920, 1080, 15, 15});
  EXPECT_EQ(window.Dpi(), 120);
}

}  // namespace
