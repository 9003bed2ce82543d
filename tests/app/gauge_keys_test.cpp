// The gauge by the keyboard (its menu at it, moves of 1 and 10 pixels, a fixed place), what
// assistive technology reads of it, and Escape in the About box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "gauge/frm_main.h"
#include "menu/frm_menu.h"
#include "meter_fixture.h"

namespace tavik {
namespace {

using platform::KeyStroke;
using platform::WindowKey;
using Kind = GaugeKeyAction::Kind;
using testing::MeterTest;

// One row of the table. The name ends up in the test's own name, so it has to be unique and made
// of letters and digits; formFix stands in for the setting that holds the gauge in place.
struct KeyCase {
  const char* name;
  KeyStroke key;
  bool formFix;
  GaugeKeyAction expected;
};

class GaugeKeyTable : public ::testing::TestWithParam<KeyCase> {};

// Compares the whole action, the kind together with both distances, so a right direction with a
// wrong step fails too. No window is involved: the function gets the key and the fixed state as
// plain values.
TEST_P(GaugeKeyTable, ActionOfTheKey) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(GaugeKeyActionFor(c.key, c.formFix), c.expected);
}

// The empty action has to compare equal to what an ignored key gives, so these rows also hold the
// defaults of GaugeKeyAction in place.
constexpr GaugeKeyAction kNothing{};
constexpr GaugeKeyAction kMenu{Kind::OpenMenu};
// Distances are in pixels with y growing downwards, so Up is Move(0, -1) and Shift with Up is
// Move(0, -10).
constexpr GaugeKeyAction Move(int dx, int dy) { return {Kind::Move, dx, dy}; }

// The braces fill KeyStroke by position: key, Shift, Control, Alt. Reordering its fields would
// change what the rows mean without a compile error. The rows fix these rules: the Menu key works
// with Shift and while the gauge is fixed, F10 needs Shift and no Control, and an arrow needs a
// gauge that is not fixed and neither Control nor Alt.
INSTANTIATE_TEST_SUITE_P(
    Keys, GaugeKeyTable,
    ::testing::Values(
        KeyCase{"MenuKeyOpensTheMenu", {WindowKey::Menu}, false, kMenu},
        KeyCase{"MenuKeyWithShiftToo", {WindowKey::Menu, true}, false, kMenu},
        KeyCase{"MenuKeyWhileFixed", {WindowKey::Menu}, true, kMenu},
        KeyCase{"ShiftF10OpensTheMenu", {WindowKey::F10, true}, false, kMenu},
        KeyCase{"ShiftF10WhileFixed", {WindowKey::F10, true}, true, kMenu},
        KeyCase{"F10AloneDoesNothing", {WindowKey::F10}, false, kNothing},
        KeyCase{"ControlShiftF10DoesNothing", {WindowKey::F10, true, true}, false, kNothing},
        KeyCase{"LeftByOne", {WindowKey::Left}, false, Move(-1, 0)},
        KeyCase{"RightByOne", {WindowKey::Right}, false, Move(1, 0)},
        KeyCase{"UpByOne", {WindowKey::Up}, false, Move(0, -1)},
        KeyCase{"DownByOne", {WindowKey::Down}, false, Move(0, 1)},
        KeyCase{"ShiftLeftByTen", {WindowKey::Left, true}, false, Move(-10, 0)},
        KeyCase{"ShiftRightByTen", {WindowKey::Right, true}, false, Move(10, 0)},
        KeyCase{"ShiftUpByTen", {WindowKey::Up, true}, false, Move(0, -10)},
        KeyCase{"ShiftDownByTen", {WindowKey::Down, true}, false, Move(0, 10)},
        KeyCase{"ArrowWhileFixedDoesNothing", {WindowKey::Left}, true, kNothing},
        KeyCase{"ShiftArrowWhileFixedDoesNothing", {WindowKey::Down, true}, true, kNothing},
        KeyCase{"ControlArrowDoesNothing", {WindowKey::Left, false, true}, false, kNothing},
        KeyCase{"AltArrowDoesNothing", {WindowKey::Up, false, false, true}, false, kNothing},
        KeyCase{"AltMenuKeyDoesNothing", {WindowKey::Menu, false, false, true}, false, kNothing},
        KeyCase{"EscapeDoesNothing", {WindowKey::Escape}, false, kNothing},
        KeyCase{"OtherKeyDoesNothing", {WindowKey::Other}, false, kNothing}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Covers both ends of the range and one value between them; the figure is not padded, so its width
// varies from one digit to three.
TEST(GaugeAccessibleName, TheFigureAfterTheTipsWords) {
  EXPECT_EQ(GaugeAccessibleName(0), "tavik 使用中 0%");
  EXPECT_EQ(GaugeAccessibleName(42), "tavik 使用中 42%");
  EXPECT_EQ(GaugeAccessibleName(100), "tavik 使用中 100%");
}

// The expected centre is the left edge plus half the width, cut to a whole pixel: 100 + 95 / 2 =
// 147. The second gauge lies left of the origin, where the way of rounding shows: -95 + 47 = -48,
// while halving the sum of the edges towards zero would give -47.
TEST(GaugeMenuPoint, TheGaugesCentre) {
  EXPECT_EQ(GaugeMenuPoint({100, 200, 195, 295}), (platform::Point{147, 247}));
  EXPECT_EQ(GaugeMenuPoint({-95, -20, 0, 75}), (platform::Point{-48, 27}));
}

class GaugeKeys : public MeterTest {
 protected:
  // Returns whether the window took the key; false means it was left to the system. Control and
  // Alt cannot be given here, as the table above covers them.
  bool Press(WindowKey key, bool shift = false) {
    return platform::headless::PressWindowKey(Gauge(), KeyStroke{key, shift});
  }
  platform::Window& Gauge() { return meter_->gauge().window(); }
  // Gives left before top, the reverse of the order in which the settings text of these tests
  // lists them.
  std::pair<int, int> TopLeft() {
    const platform::Rect b = Gauge().Bounds();
    return {b.left, b.top};
  }
};

TEST_F(GaugeKeys, MenuKeyAndShiftF10OpenTheMenuAtTheGauge) {
  Start("Top=200\nLeft=100\n");
  // Dismisses each menu, so the test records where menus open without running an item.
  platform::headless::SetMenuChooser([](const auto&) { return std::nullopt; });
  EXPECT_TRUE(Press(WindowKey::Menu));
  EXPECT_TRUE(Press(WindowKey::F10, true));
  EXPECT_FALSE(Press(WindowKey::F10));
  // Taken once after both presses, which is enough because nothing in this test moves the gauge.
  // F10 alone must add no third place to the list.
  const platform::Point centre = GaugeMenuPoint(Gauge().Bounds());
  EXPECT_EQ(platform::headless::MenuPlaces(),
            (std::vector<std::optional<platform::Point>>{centre, centre}));
  // The right button's menu still opens at the pointer.
  platform::headless::MouseUp(Gauge(), platform::MouseButton::Right, 40, 40);
  ASSERT_EQ(platform::headless::MenuPlaces().size(), 3u);
  // An empty place means that none was given, which stands for the pointer's.
  EXPECT_EQ(platform::headless::MenuPlaces().back(), std::nullopt);
}

TEST_F(GaugeKeys, ArrowsMoveByOneOrTenWithinTheWorkAreaUnlessFixed) {
  // The work area ends 40 pixels above the monitor's bottom, so a limit wrongly taken from the
  // whole monitor would show in the Down press below.
  platform::headless::SetMonitors({{{0, 0, 1024, 768}, {0, 0, 1024, 728}}});
  Start("Top=200\nLeft=100\n");
  ASSERT_EQ(TopLeft(), std::make_pair(100, 200));
  // The steps build on each other from (100, 200), so their order matters: one right, ten down,
  // ten left, one up.
  const struct {
    WindowKey key;
    bool shift;
    std::pair<int, int> expected;
  } steps[] = {
      {WindowKey::Right, false, {101, 200}}, {WindowKey::Down, true, {101, 210}},
      {WindowKey::Left, true, {91, 210}},    {WindowKey::Up, false, {91, 209}},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(Press(s.key, s.shift));
    EXPECT_EQ(TopLeft(), s.expected);
  }
  // Held at the work area's edge as a drop is: the last 10 pixels become 3.
  Gauge().Move(1024 - 95 - 3, 209);
  EXPECT_TRUE(Press(WindowKey::Right, true));
  EXPECT_EQ(TopLeft(), std::make_pair(1024 - 95, 209));
  // The bottom left corner tests two edges from one place. The presses still return true although
  // the gauge stays put: at an edge the key counts as handled and is not passed on.
  Gauge().Move(0, 728 - 95);
  EXPECT_TRUE(Press(WindowKey::Down));
  EXPECT_EQ(TopLeft(), std::make_pair(0, 728 - 95));
  EXPECT_TRUE(Press(WindowKey::Left, true));
  EXPECT_EQ(TopLeft(), std::make_pair(0, 728 - 95));
  // A fixed place holds; the key is left to the system.
  app_.settings.FormFix = true;
  // FormFix stops the keys, not a move made in code, so the test can still place the window
  // itself.
  Gauge().Move(300, 300);
  EXPECT_FALSE(Press(WindowKey::Right));
  EXPECT_FALSE(Press(WindowKey::Up, true));
  EXPECT_EQ(TopLeft(), std::make_pair(300, 300));
  EXPECT_EQ(platform::headless::SystemMoves(Gauge()), 0);
}

// The file takes pixels: 100 + 10 = 110 for Left and 200 - 1 = 199 for Top.
TEST_F(GaugeKeys, AMovedPlaceIsSavedAtTheCloseAsADropIs) {
  Start("Top=200\nLeft=100\n");
  Press(WindowKey::Right, true);
  Press(WindowKey::Up);
  // The end of the program is an exception here, so the file has to be written before it is
  // thrown.
  EXPECT_THROW(platform::headless::RequestClose(Gauge()), testing::ProgramEnded);
  const std::string ini = PathIn("tavik.ini");
  EXPECT_EQ(ReadSetting(ini, "Setting", "Left"), "110");
  EXPECT_EQ(ReadSetting(ini, "Setting", "Top"), "199");
}

TEST_F(GaugeKeys, TheNameCarriesTheFigureAndIsToldOnlyWhenItChanges) {
  // Set before Start, so the first sample already finds 42 percent in use.
  SetUsage(42);
  Start();
  EXPECT_EQ(Gauge().AccessibleName(), "tavik 使用中 42%");
  // The naming at the start counts as the first change; the later checks are relative to it.
  const int told = platform::headless::AccessibleNameChanges(Gauge());
  EXPECT_EQ(told, 1);
  Tick();
  Tick();  // the same figure: nothing told
  EXPECT_EQ(platform::headless::AccessibleNameChanges(Gauge()), told);
  SetUsage(57);
  Tick();
  EXPECT_EQ(Gauge().AccessibleName(), "tavik 使用中 57%");
  EXPECT_EQ(platform::headless::AccessibleNameChanges(Gauge()), told + 1);
  // The title, which finds the window, stays.
  EXPECT_EQ(Gauge().Title(), "tavik");
}

TEST_F(GaugeKeys, EscapeClosesTheAboutBox) {
  Start();
  // Stays installed and would answer About for each later menu as well.
  platform::headless::SetMenuChooser([](const auto&) { return FrmMenu::mnuAbout; });
  Press(WindowKey::Menu);
  FrmMenu* menu = meter_->loadedMenu();
  ASSERT_NE(menu, nullptr);
  // This reference is still used after the box has closed, so the window object must outlive the
  // unloading of the form.
  platform::Window& about = menu->window();
  ASSERT_TRUE(about.Visible());
  // With Control or Alt it is another key; other keys leave the box.
  EXPECT_FALSE(platform::headless::PressWindowKey(about, KeyStroke{WindowKey::Escape, false, true}));
  EXPECT_FALSE(platform::headless::PressWindowKey(about, KeyStroke{WindowKey::Left}));
  EXPECT_TRUE(about.Visible());
  EXPECT_TRUE(platform::headless::PressWindowKey(about, KeyStroke{WindowKey::Escape}));
  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(meter_->loadedMenu(), nullptr);
}

}  // namespace
}  // namespace tavik
