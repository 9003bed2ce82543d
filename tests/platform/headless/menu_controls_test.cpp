// Pop-up menus, controls on a window, and links handed to the system.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "../test_files.h"
#include "headless_fixture.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/shell.h"

namespace {

namespace headless = platform::headless;
using platform::MenuItem;
using platform::Rect;

// Shows pop-up menus, creates labels, buttons and icons on windows, and opens links, then reads
// back what the headless system recorded about them. User actions are scripted: a chooser callback
// stands for the menu pick, and a click call runs a control's handler. The menu list here is
// shared by the rows of the menu test, which pick from it by zero-based index. Controls register
// with the window they are constructed on and leave its list when destroyed.
const std::vector<MenuItem> kItems = {
    {"&Top", true, true, false},
    {"&Clean", false, false, false},  // disabled
    {"-", false, true, true},         // separator
    {"E&xit", false, true, false},
};

// One menu case. The rows are filled by position, so the order of the fields matters. With chooser
// false no callback is installed and picked goes unused.
struct MenuRow {
  std::string name;
  // GoogleTest finds this through argument-dependent lookup and prints the row's name in messages
  // instead of its raw bytes.
  friend void PrintTo(const MenuRow& row, std::ostream* out) { *out << row.name; }
  bool chooser;
  std::optional<int> picked;
  std::optional<int> expected;
};

// Combines the resetting fixture with WithParamInterface, not TestWithParam, which would bring in
// a second ::testing::Test base.
class MenuTest : public platform_test::HeadlessTest,
                 public ::testing::WithParamInterface<MenuRow> {};

// Whatever the chooser returns, the menu must be recorded once with its four items, so a refused
// pick still counts as a menu shown.
TEST_P(MenuTest, ReturnsOnlyWhatCouldBePicked) {
  platform::Window owner({"w", false, false});
  if (GetParam().chooser)
    headless::SetMenuChooser([&](const std::vector<MenuItem>&) { return GetParam().picked; });
  EXPECT_EQ(platform::ShowPopupMenu(owner, kItems), GetParam().expected);
  // An assertion that stops the test, because the next lines index element 0.
  ASSERT_EQ(headless::MenusShown().size(), 1u);
  EXPECT_EQ(headless::MenusShown()[0].size(), kItems.size());
  // The caption is recorded as given, with its ampersand.
  EXPECT_EQ(headless::MenusShown()[0][3].caption, "E&xit");
}

// Valid indexes run from 0 to 3, so 4 (the size of the list) and -1 are both refused. Index 2 has
// the same enabled flag as index 0 and is refused for being a separator.
INSTANTIATE_TEST_SUITE_P(Rows, MenuTest,
                         ::testing::ValuesIn(std::vector<MenuRow>{
                             {"no_chooser_dismisses", false, std::nullopt, std::nullopt},
                             {"dismissed", true, std::nullopt, std::nullopt},
                             {"first", true, 0, 0},
                             {"last", true, 3, 3},
                             {"disabled", true, 1, std::nullopt},
                             {"separator", true, 2, std::nullopt},
                             {"past_the_end", true, 4, std::nullopt},
                             {"negative", true, -1, std::nullopt},
                         }),
                         [](const auto& info) { return platform_test::TestName(info.param.name); });

class ControlsTest : public platform_test::HeadlessTest {
 protected:
  // Built with the fixture object, before SetUp runs, and destroyed after TearDown, so this window
  // lives through both resets.
  platform::Window window{platform::WindowOptions{"about", false, true}};
};

TEST_F(ControlsTest, ControlsAreListedOnTheirWindowWithWhatTheyWereGiven) {
  platform::Window other({"other", false, false});
  platform::LabelStyle style;
  style.border = true;
  style.align = platform::TextAlign::Center;
  platform::Label label(window, {0, 0, 288, 105}, style);
  platform::Label elsewhere(other, {0, 0, 10, 10}, {});
  platform::Button ok(window, {0, 120, 289, 153}, "OK", true);
  platform::ProgramIcon icon(window, {8, 8, 40, 40});

  // The lists hold the addresses of the caller's own objects, so these comparisons check identity,
  // not equal content.
  EXPECT_EQ(headless::Labels(window), std::vector<platform::Label*>{&label});
  EXPECT_EQ(headless::Labels(other), std::vector<platform::Label*>{&elsewhere});
  EXPECT_EQ(headless::Buttons(window), std::vector<platform::Button*>{&ok});
  EXPECT_EQ(headless::Icons(window), std::vector<const platform::ProgramIcon*>{&icon});
  EXPECT_TRUE(headless::StyleOf(label).border);
  EXPECT_EQ(headless::StyleOf(label).align, platform::TextAlign::Center);
  EXPECT_EQ(label.Bounds(), (Rect{0, 0, 288, 105}));
  EXPECT_EQ(headless::BoundsOf(ok), (Rect{0, 120, 289, 153}));
  EXPECT_EQ(headless::CaptionOf(ok), "OK");
  EXPECT_TRUE(headless::IsDefault(ok));
  EXPECT_EQ(headless::BoundsOf(icon), (Rect{8, 8, 40, 40}));
}

TEST_F(ControlsTest, DestroyedControlsLeaveTheList) {
  // Held by unique_ptr so that it can be destroyed before the window and before the label created
  // after it.
  auto first = std::make_unique<platform::Label>(window, Rect{}, platform::LabelStyle{});
  platform::Label second(window, {}, {});
  auto button = std::make_unique<platform::Button>(window, Rect{}, "x", false);
  first.reset();
  button.reset();
  // Removing the first label must leave the later one in place.
  EXPECT_EQ(headless::Labels(window), std::vector<platform::Label*>{&second});
  EXPECT_TRUE(headless::Buttons(window).empty());
}

TEST_F(ControlsTest, ClicksGoToTheHandlers) {
  platform::Label link(window, {}, {});
  platform::Button ok(window, {}, "OK", true);
  std::vector<std::string> clicked;
  link.onClick = [&] { clicked.push_back("link"); };
  ok.onClick = [&] { clicked.push_back("ok"); };
  headless::Click(link);
  headless::Click(ok);
  // Added after the other two were clicked. The final comparison shows that its click ran neither
  // of their handlers.
  platform::Label plain(window, {}, {});
  headless::Click(plain);  // no handler: nothing happens
  EXPECT_EQ(clicked, (std::vector<std::string>{"link", "ok"}));
}

// One text with the size expected for it in pixels, border lines included.
struct AutoSizeRow {
  std::string name;
  friend void PrintTo(const AutoSizeRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  bool border;
  int width;
  int height;
};

class AutoSizeTest : public ControlsTest, public ::testing::WithParamInterface<AutoSizeRow> {};

// Width and height: a taller font or more lines than designed must not cut the caption.
TEST_P(AutoSizeTest, SizeFollowsTheText) {
  platform::LabelStyle style;
  style.autoSize = true;
  style.border = GetParam().border;
  style.font = platform::FontSpec{"ＭＳ Ｐゴシック", 9, false, false, false, true};
  // Starts only 1 pixel wide, so a width that did not follow the text would show.
  platform::Label label(window, {64, 80, 65, 92}, style);
  label.SetText(GetParam().text);
  EXPECT_EQ(label.Text(), GetParam().text);
  // The top left corner stays at 64, 80, and only the right and bottom edges move.
  EXPECT_EQ(label.Bounds(), (Rect{64, 80, 64 + GetParam().width, 80 + GetParam().height}));
}

// "メモリ" is three full cells, 3 x 12 = 36. In the three-line row the widest line, "abcd", gives 4 x
// 6 = 24, and the height is 3 x 12 = 36, with CR LF counted as one break. The border adds one
// pixel on each side: 24 + 2 by 12 + 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, AutoSizeTest,
    ::testing::ValuesIn(std::vector<AutoSizeRow>{
        {"empty", "", false, 0, 12},
        {"ascii", "mail@example.jp", false, 90, 12},  // 15 half cells of 6 pixels
        {"full_width", "メモリ", false, 36, 12},
        {"widest_line_counts", "ab\rabcd\r\nabc", false, 24, 36},
        {"border_adds_its_lines", "abcd", true, 26, 14},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

// The default style leaves autoSize off, so text that is too long does not widen the label.
TEST_F(ControlsTest, FixedWidthLabelKeepsItsBounds) {
  platform::Label label(window, {0, 0, 50, 12}, {});
  label.SetText("a much longer text than fits");
  EXPECT_EQ(label.Bounds(), (Rect{0, 0, 50, 12}));
}

class ShellTest : public platform_test::HeadlessTest {};

// A link that fails to open is still recorded, so a test can see what was attempted. Reset both
// empties the record and makes opening work again.
TEST_F(ShellTest, LinksAreRecordedAndMayFail) {
  EXPECT_TRUE(platform::OpenLink("mailto:someone@example.jp"));
  headless::SetOpenLinkWorks(false);
  EXPECT_FALSE(platform::OpenLink("https://example.jp/"));
  EXPECT_EQ(headless::OpenedLinks(),
            (std::vector<std::string>{"mailto:someone@example.jp", "https://example.jp/"}));
  headless::Reset();
  EXPECT_TRUE(headless::OpenedLinks().empty());
  EXPECT_TRUE(platform::OpenLink("x"));
}

}  // namespace
