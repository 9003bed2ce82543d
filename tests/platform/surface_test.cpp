// The drawing surface's rules, the same on every backend: the defaults, the user scale's
// pixels, colours, fonts and the lines of a text. Each backend reads its image back its own
// way (surface_support.h).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/window.h"
#include "surface_support.h"
#include "test_files.h"

namespace {

using platform::CircleFill;
using platform::Color;
using platform::FontSpec;
using platform::Rgb;

// The readers in surface_support.h find a shape by its colour alone, and give nothing when two
// shapes share it. A shape that a test looks up therefore needs a colour that nothing else in the
// image has at that moment.
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kGreen = Rgb(0, 255, 0);
constexpr Color kBlue = Rgb(0, 0, 255);

// The last field is the frame flag: without a frame the client area that the scale rows count in
// is the whole window.
platform::WindowOptions Options() { return {"surface-contract", false, false}; }

TEST(SurfaceContract, ANewSurfaceHasTheDefaults) {
  platform::Window window(Options());
  platform::Surface& surface = window.surface();
  EXPECT_EQ(surface.BackColor(), kWhite);
  EXPECT_EQ(surface.ForeColor(), Rgb(0, 0, 0));
  EXPECT_EQ(surface.Font(), (FontSpec{"ＭＳ Ｐゴシック", 9}));
}

// The bits above the low 24 are dropped on the way in, for both surface colours and for a drawn
// pixel.
TEST(SurfaceContract, ColoursKeepOnlyRedGreenAndBlue) {
  platform::Window window(Options());
  window.Resize(20, 10);
  platform::Surface& surface = window.surface();
  surface.SetBackColor(0xFF000000 | kWhite);
  EXPECT_EQ(surface.BackColor(), kWhite);
  surface.SetForeColor(0x80000000 | Rgb(1, 2, 3));
  EXPECT_EQ(surface.ForeColor(), Rgb(1, 2, 3));
  // The lookup below asks for plain green, so a record that kept the high byte would not match and
  // no pixel would be found.
  surface.SetPixel(4, 5, 0xFF000000 | kGreen);
  const auto pixel = platform_test::PixelOf(window, kGreen);
  ASSERT_TRUE(pixel.has_value());
  EXPECT_NEAR(pixel->x, 4, platform_test::kPointTolerance);
  EXPECT_NEAR(pixel->y, 5, platform_test::kPointTolerance);
}

// With a user scale, (x1, y1) is the top left corner of the client area and (x2, y2) the bottom
// right, so px = (x - x1) * width / (x2 - x1), and py likewise with the height. In doubled_units x
// = -25 gives (-25 + 50) * 200 / 100 = 50, y = 20 gives (20 + 25) * 100 / 50 = 90, and the radius
// 5 becomes 5 * 2 = 10.
struct ScaleRow {
  std::string name;
  friend void PrintTo(const ScaleRow& row, std::ostream* out) { *out << row.name; }
  int width, height;  // the client area
  // When false, the surface stays in pixels and the four corner figures below are not used.
  bool user;
  double x1, y1, x2, y2;
  double x, y;    // a point, in the scale's units
  double px, py;  // where it lands, before any rounding
  double r;       // a radius, of a circle at the centre of the client area
  double pr;      // its length in horizontal pixels
};

class SurfaceScale : public ::testing::TestWithParam<ScaleRow> {};

// Three drawings on one surface, each in its own colour: a point, a circle in the middle, and a
// point after the return to pixels. The presence of each is asserted before its value is read,
// because the readers return an empty optional when the shape is missing or not unique.
TEST_P(SurfaceScale, PointsAndRadiiLandOnTheirPixels) {
  const ScaleRow& row = GetParam();
  platform::Window window(Options());
  window.Resize(row.width, row.height);
  platform::Surface& surface = window.surface();
  surface.SetBackColor(kWhite);
  if (row.user) surface.SetUserScale(row.x1, row.y1, row.x2, row.y2);

  surface.SetPixel(row.x, row.y, kRed);
  auto pixel = platform_test::PixelOf(window, kRed);
  ASSERT_TRUE(pixel.has_value()) << "not exactly one pixel drawn";
  EXPECT_NEAR(pixel->x, row.px, platform_test::kPointTolerance);
  EXPECT_NEAR(pixel->y, row.py, platform_test::kPointTolerance);

  surface.SetBackColor(kWhite);
  // The centre is worked out in the row's own units, which keeps the whole circle inside the
  // image, as RadiusOf requires. A flipped axis needs no special case: for flipped_y, (10 + 0) / 2
  // = 5 is still the middle.
  const double cx = row.user ? (row.x1 + row.x2) / 2 : row.width / 2.0;
  const double cy = row.user ? (row.y1 + row.y2) / 2 : row.height / 2.0;
  surface.Circle(cx, cy, row.r, kBlue, CircleFill::Filled);
  const auto radius = platform_test::RadiusOf(window, kBlue);
  ASSERT_TRUE(radius.has_value()) << "not one round circle";
  EXPECT_NEAR(*radius, row.pr, platform_test::kRadiusTolerance);

  // And back to pixels.
  surface.SetPixelScale();
  // A user scale left in force would show here: under doubled_units (7, 9) would land on (114,
  // 68).
  surface.SetPixel(7, 9, kGreen);
  pixel = platform_test::PixelOf(window, kGreen);
  ASSERT_TRUE(pixel.has_value());
  EXPECT_NEAR(pixel->x, 7, platform_test::kPointTolerance);
  EXPECT_NEAR(pixel->y, 9, platform_test::kPointTolerance);
}

// In flipped_y the y axis runs from 10 at the top to 0 at the bottom, so y = 10 lands on pixel row
// 0. A scale with no extent puts every point on (0, 0) and gives every circle radius 0, instead of
// dividing by zero. In rounded_to_nearest y = 2.06 lands at 20.6: a painting backend must choose
// row 21, as row 20 is 0.6 away and outside its tolerance of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Rows, SurfaceScale,
    ::testing::ValuesIn(std::vector<ScaleRow>{
        {"pixels", 200, 100, false, 0, 0, 0, 0, 12.5, 7, 12.5, 7, 3, 3},
        {"negative_radius_is_a_length", 200, 100, false, 0, 0, 0, 0, 3, 4, 3, 4, -4, 4},
        {"centred_square_units", 200, 100, true, -100, -50, 100, 50, 0, 0, 100, 50, 10, 10},
        {"doubled_units", 200, 100, true, -50, -25, 50, 25, -25, 20, 50, 90, 5, 10},
        {"flipped_y", 200, 100, true, 0, 10, 20, 0, 5, 10, 50, 0, 1, 10},
        {"degenerate_scale", 200, 100, true, 1, 1, 1, 1, 3, 3, 0, 0, 2, 0},
        {"centred_origin", 120, 80, true, -60, -40, 60, 40, 0, 0, 60, 40, 10, 10},
        {"centred_origin_corner", 120, 80, true, -60, -40, 60, 40, -60, -40, 0, 0, 20, 20},
        {"half_units", 120, 80, true, 0, 0, 240, 160, 100, 50, 50, 25, 20, 10},
        {"flipped_vertically", 120, 80, true, 0, 80, 120, 0, 10, 70, 10, 10, 15, 15},
        {"rounded_to_nearest", 120, 80, true, 0, 0, 12, 8, 3.04, 2.06, 30.4, 20.6, 2.5, 25},
        // Ten pixels a unit across, five down: the radius is 20 pixels either way.
        {"radius_follows_the_horizontal_scale", 120, 80, true, 0, 0, 12, 16, 6, 8, 60, 40, 2,
         20},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

// The scale is kept as corners, not as fixed factors. After the resize 0.5 lands at (0.5 + 1) * 80
// / 2 = 60 across and (0.5 + 1) * 40 / 2 = 30 down; the factors of the 200 by 100 area would give
// (150, 75), outside the image.
TEST(SurfaceContract, UserScaleSpansTheClientAreaAfterAResize) {
  platform::Window window(Options());
  window.Resize(200, 100);
  platform::Surface& surface = window.surface();
  surface.SetUserScale(-1, -1, 1, 1);
  window.Resize(80, 40);
  EXPECT_EQ(surface.ScaleWidthPixels(), 80);
  EXPECT_EQ(surface.ScaleHeightPixels(), 40);
  surface.SetBackColor(kWhite);
  surface.SetPixel(0.5, 0.5, kRed);
  const auto pixel = platform_test::PixelOf(window, kRed);
  ASSERT_TRUE(pixel.has_value());
  EXPECT_NEAR(pixel->x, 60, platform_test::kPointTolerance);
  EXPECT_NEAR(pixel->y, 30, platform_test::kPointTolerance);
}

struct FontRow {
  std::string name;
  friend void PrintTo(const FontRow& row, std::ostream* out) { *out << row.name; }
  FontSpec font;
  bool made;
};

class SurfaceFont : public ::testing::TestWithParam<FontRow> {};

// A known font is set first, so that a refused one can be seen to leave it in place. SetFont
// reports the refusal by returning false.
TEST_P(SurfaceFont, IsMadeOrRefusedKeepingTheOldOne) {
  const FontRow& row = GetParam();
  platform::Window window(Options());
  platform::Surface& surface = window.surface();
  const FontSpec good{"ＭＳ ゴシック", 10, false, false, false, false};
  ASSERT_TRUE(surface.SetFont(good));
  EXPECT_EQ(surface.SetFont(row.font), row.made);
  EXPECT_EQ(surface.Font(), row.made ? row.font : good);
}

// The upper limit is inclusive: 2048 points is made and 2048.5 is not. NaN has a row of its own
// because every ordered comparison with it is false, so a plain test for size <= 0 would let it
// through.
INSTANTIATE_TEST_SUITE_P(
    Rows, SurfaceFont,
    ::testing::ValuesIn(std::vector<FontRow>{
        {"no_name", {"", 10}, false},
        {"size_zero", {"Arial", 0}, false},
        {"negative_size", {"Arial", -3}, false},
        {"not_a_number", {"Arial", std::numeric_limits<double>::quiet_NaN()}, false},
        {"above_2048_points", {"Arial", 2048.5}, false},
        {"2048_points", {"Arial", 2048}, true},
        {"styled_fraction_of_a_point", {"ＭＳ Ｐゴシック", 14.25, true, true, false, true}, true},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

// The size doubles from 14.25 to 28.5 points, but only a growth by more than half is asked for,
// since a font's measures need not grow in exact proportion.
TEST(SurfaceContract, ALargerFontMeasuresLarger) {
  platform::Window window(Options());
  platform::Surface& surface = window.surface();
  ASSERT_TRUE(surface.SetFont({"ＭＳ Ｐゴシック", 14.25, true, true, false, true}));
  const double width = surface.TextWidth("MEMORY");
  const double height = surface.TextHeight("MEMORY");
  ASSERT_TRUE(surface.SetFont({"ＭＳ Ｐゴシック", 28.5, true, true, false, true}));
  EXPECT_GT(surface.TextWidth("MEMORY"), width * 1.5);
  EXPECT_GT(surface.TextHeight("MEMORY"), height * 1.5);
}

// The measures follow the scale in force, not the one in force when the font was set. The user
// scale spans 240 by 160 units over 120 by 80 pixels, so each figure must double.
TEST(SurfaceContract, TextIsMeasuredInTheScalesUnits) {
  platform::Window window(Options());
  window.Resize(120, 80);
  platform::Surface& surface = window.surface();
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 12, false, false, false, false}));
  const double pixelsWide = surface.TextWidth("100%");
  const double pixelsHigh = surface.TextHeight("100%");
  // Zero doubled is still zero, so the comparisons below prove something only if both measures are
  // positive.
  ASSERT_GT(pixelsWide, 0);
  ASSERT_GT(pixelsHigh, 0);
  surface.SetUserScale(-120, -80, 120, 80);  // two units a pixel
  EXPECT_DOUBLE_EQ(surface.TextWidth("100%"), pixelsWide * 2);
  EXPECT_DOUBLE_EQ(surface.TextHeight("100%"), pixelsHigh * 2);
  surface.SetUserScale(1, 1, 1, 1);  // no extent: nothing to measure in
  EXPECT_EQ(surface.TextWidth("100%"), 0);
  EXPECT_EQ(surface.TextHeight("100%"), 0);
}

struct LinesRow {
  std::string name;
  friend void PrintTo(const LinesRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  std::string widest;  // the line that gives the width
  int lines;
};

class SurfaceTextLines : public ::testing::TestWithParam<LinesRow> {};

// The expected figures come from the surface's own measure of a single line, so the test needs no
// font metrics and holds with whatever font the system supplies.
TEST_P(SurfaceTextLines, WidestLineAcrossEveryLineDown) {
  const LinesRow& row = GetParam();
  platform::Window window(Options());
  platform::Surface& surface = window.surface();
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 12, false, false, false, false}));
  EXPECT_DOUBLE_EQ(surface.TextWidth(row.text), surface.TextWidth(row.widest));
  EXPECT_DOUBLE_EQ(surface.TextHeight(row.text), row.lines * surface.TextHeight("100%"));
}

// A break ends one line and starts another, so "ab\n" has two lines, the last one empty. CR
// followed by LF counts as one break, while LF followed by CR counts as two and gives three lines.
INSTANTIATE_TEST_SUITE_P(
    Rows, SurfaceTextLines,
    ::testing::ValuesIn(std::vector<LinesRow>{
        {"one_line", "100%", "100%", 1},
        {"empty_is_one_line_high", "", "", 1},
        {"line_feed", "ab\nabcd", "abcd", 2},
        {"lone_carriage_return", "ab\rabcd", "abcd", 2},
        {"crlf_is_one_break", "abcd\r\nab", "abcd", 2},
        {"empty_line_between", "ab\n\nab", "ab", 3},
        {"break_at_the_end", "ab\n", "ab", 2},
        {"lf_then_cr_are_two", "ab\n\rab", "ab", 3},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

}  // namespace
