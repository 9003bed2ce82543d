// The recording surface: operations, their pixel figures, the image, and text metrics.
#include <ostream>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/window.h"
#include "../test_files.h"

namespace {

namespace headless = platform::headless;
using Kind = headless::DrawOp::Kind;
using platform::CircleFill;
using platform::Rgb;

// Draws on a window's surface and checks the recorded operations, the pixel positions worked out
// from the current scale, and the measured size of text. Two views of the record are compared: the
// history, which keeps operations until it is reset, and the image, which holds only what would
// still be visible. The helper here reduces either one to its kinds, so that a whole sequence can
// be compared at once.
std::vector<Kind> KindsOf(const std::vector<headless::DrawOp>& ops) {
  std::vector<Kind> kinds;
  for (const auto& op : ops) kinds.push_back(op.kind);
  return kinds;
}

class SurfaceTest : public platform_test::HeadlessTest {
 protected:
  // Runs before SetUp, whose reset clears histories but leaves the size alone, so tests start with
  // an empty record and a surface of 200 x 100 pixels.
  SurfaceTest() : window(platform::WindowOptions{"w", false, false}) {
    window.Resize(200, 100);
  }
  platform::Surface& surface() { return window.surface(); }
  // Needs at least one recorded operation, as back() on an empty vector is undefined. Call it
  // again after each drawing call instead of keeping the reference.
  const headless::DrawOp& Last() { return headless::History(window).back(); }

  platform::Window window;
};

// Where the figures land is the contract's (tests/platform/surface_test.cpp); the record
// keeps them beside the units the caller gave.
TEST_F(SurfaceTest, OperationsKeepTheirUnitsBesideTheirPixels) {
  // 200 units across 200 pixels and 100 down 100 pixels: one pixel per unit, with the origin moved
  // to the middle.
  surface().SetUserScale(-100, -50, 100, 50);
  surface().Circle(-10, 5, -3, Rgb(1, 2, 3), CircleFill::Filled);
  EXPECT_EQ(Last().x, -10);
  EXPECT_EQ(Last().y, 5);
  EXPECT_EQ(Last().r, -3);
  // -10 - (-100) = 90 and 5 - (-50) = 55. The radius keeps its sign in units, but its pixel figure
  // is positive.
  EXPECT_DOUBLE_EQ(Last().px, 90);
  EXPECT_DOUBLE_EQ(Last().py, 55);
  EXPECT_DOUBLE_EQ(Last().pr, 3);
  surface().Line(-100, -50, 100, 50, 0);
  EXPECT_EQ(Last().x2, 100);
  EXPECT_DOUBLE_EQ(Last().px2, 200);
  EXPECT_DOUBLE_EQ(Last().py2, 100);
}

TEST_F(SurfaceTest, RecordsEachOperationWithTheStateInForce) {
  surface().SetDrawWidth(3);
  surface().SetForeColor(Rgb(9, 8, 7));
  // The colour passed in wins over the fore colour set above, which is used only for the text
  // further down.
  surface().Line(1, 2, 3, 4, Rgb(255, 0, 0));
  EXPECT_EQ(Last().kind, Kind::Line);
  EXPECT_EQ(Last().x2, 3);
  EXPECT_EQ(Last().y2, 4);
  EXPECT_EQ(Last().color, Rgb(255, 0, 0));
  EXPECT_EQ(Last().width, 3);

  surface().Circle(5, 6, 7, Rgb(0, 255, 0), CircleFill::FillOnly);
  EXPECT_EQ(Last().fill, CircleFill::FillOnly);
  // The draw width set before the line is still in force for the circle.
  EXPECT_EQ(Last().width, 3);

  surface().SetPixel(8, 9, Rgb(0, 0, 255));
  EXPECT_EQ(Last().kind, Kind::Pixel);
  EXPECT_EQ(Last().color, Rgb(0, 0, 255));

  const platform::FontSpec font{"ＭＳ ゴシック", 12, true, false, false, false};
  ASSERT_TRUE(surface().SetFont(font));
  surface().SetCurrentPos(20, 30);
  surface().Print("45%");
  EXPECT_EQ(Last().kind, Kind::Text);
  EXPECT_EQ(Last().text, "45%");
  EXPECT_EQ(Last().x, 20);
  EXPECT_EQ(Last().y, 30);
  EXPECT_EQ(Last().color, Rgb(9, 8, 7));
  EXPECT_EQ(Last().font, font);
  // Line, circle, pixel and text. Setting the width, colour, font or position adds no entry; those
  // values show up only in the operations that use them.
  EXPECT_EQ(headless::History(window).size(), 4u);
}

// Follows one picture through storing, clearing and removing the background. Operations wiped from
// the image must remain in the history.
TEST_F(SurfaceTest, ImageIsTheBackgroundThenWhatWasDrawnSinceTheLastErase) {
  surface().SetBackColor(Rgb(10, 10, 10));
  surface().Line(0, 0, 1, 1, 1);
  EXPECT_EQ(KindsOf(headless::ImageOps(window)), std::vector<Kind>{Kind::Line});
  surface().StoreAsBackground();
  // Storing moves the line into the background; it is not listed twice.
  EXPECT_EQ(KindsOf(headless::ImageOps(window)), std::vector<Kind>{Kind::Line});

  surface().SetPixel(1, 1, 2);
  // Wipes the pixel, drawn after the store, and goes back to the stored line.
  surface().Clear();
  EXPECT_EQ(KindsOf(headless::ImageOps(window)), std::vector<Kind>{Kind::Line});

  surface().Circle(0, 0, 1, 3, CircleFill::Outline);
  EXPECT_EQ(KindsOf(headless::ImageOps(window)), (std::vector<Kind>{Kind::Line, Kind::Circle}));

  // Takes away the stored line only. The circle was drawn on top and stays.
  surface().RemoveBackground();
  EXPECT_EQ(KindsOf(headless::ImageOps(window)), std::vector<Kind>{Kind::Circle});

  // Changing the back colour erases what was drawn, just as Clear does, but the call is recorded
  // as its own kind.
  surface().SetBackColor(Rgb(20, 20, 20));
  EXPECT_TRUE(headless::ImageOps(window).empty());
  EXPECT_EQ(surface().BackColor(), Rgb(20, 20, 20));

  EXPECT_EQ(KindsOf(headless::History(window)),
            (std::vector<Kind>{Kind::BackColor, Kind::Line, Kind::StoreBackground, Kind::Pixel,
                               Kind::Clear, Kind::Circle, Kind::RemoveBackground,
                               Kind::BackColor}));
  headless::ResetHistory(window);
  EXPECT_TRUE(headless::History(window).empty());
}

// The second store adds the pixel to the background already holding the line, so both survive the
// Clear.
TEST_F(SurfaceTest, StoringTwiceKeepsBothPictures) {
  surface().Line(0, 0, 1, 1, 1);
  surface().StoreAsBackground();
  surface().SetPixel(2, 2, 2);
  surface().StoreAsBackground();
  surface().Clear();
  EXPECT_EQ(KindsOf(headless::ImageOps(window)), (std::vector<Kind>{Kind::Line, Kind::Pixel}));
}

// Without the return to 0, 0 the text would land at 50, 60.
TEST_F(SurfaceTest, ClearMovesTheCurrentPositionHome) {
  surface().SetCurrentPos(50, 60);
  surface().Clear();
  surface().Print("x");
  EXPECT_EQ(Last().x, 0);
  EXPECT_EQ(Last().y, 0);
}

// One text and its expected size, in user units when userScale is set and in pixels otherwise.
struct MetricsRow {
  std::string name;
  friend void PrintTo(const MetricsRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  double sizePoints;
  bool userScale;  // 100 x 50 units over 200 x 100 pixels: half a unit per pixel
  double width, height;
};

class TextMetricsTest : public SurfaceTest, public ::testing::WithParamInterface<MetricsRow> {};

TEST_P(TextMetricsTest, CellsByCharacterWidth) {
  const MetricsRow& row = GetParam();
  ASSERT_TRUE(surface().SetFont({"ＭＳ ゴシック", row.sizePoints, false, false, false, false}));
  // The scale changes only the unit of the answer: 24 x 12 pixels become 12 x 6 units.
  if (row.userScale) surface().SetUserScale(0, 0, 100, 50);
  EXPECT_DOUBLE_EQ(surface().TextWidth(row.text), row.width);
  EXPECT_DOUBLE_EQ(surface().TextHeight(row.text), row.height);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TextMetricsTest,
    ::testing::ValuesIn(std::vector<MetricsRow>{
        {"ascii", "100%", 9, false, 24, 12},
        {"full_width", "メモリ", 9, false, 36, 12},
        {"half_width_katakana", "ﾒﾓﾘ", 9, false, 18, 12},
        {"mixed", "Ａb", 12, false, 24, 16},
        {"empty_has_a_line_height", "", 9, false, 0, 12},
        {"two_lines", "ab\nabcd", 9, false, 24, 24},
        {"lone_carriage_return_breaks", "ab\rabcd", 9, false, 24, 24},
        {"crlf_is_one_break", "abcd\r\nab", 9, false, 24, 24},
        {"in_user_units", "100%", 9, true, 12, 6},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST_F(SurfaceTest, ScaleFollowsTheWindowSize) {
  EXPECT_EQ(surface().ScaleWidthPixels(), 200);
  EXPECT_EQ(surface().ScaleHeightPixels(), 100);
  surface().SetUserScale(-1, -1, 1, 1);
  // The user scale is kept and stretched over the new size, so unit 1, 1 is still the bottom right
  // corner, now at 80, 40.
  window.Resize(80, 40);
  surface().SetPixel(1, 1, 0);
  EXPECT_DOUBLE_EQ(Last().px, 80);
  EXPECT_DOUBLE_EQ(Last().py, 40);
  surface().SetPixelScale();
  surface().SetPixel(1, 1, 0);
  EXPECT_DOUBLE_EQ(Last().px, 1);
}

}  // namespace
