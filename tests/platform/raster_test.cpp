// The anti-aliased drawing's arithmetic: edge coverage, blending, discs, rings, thick lines,
// text masks, the soft-edged window shape and premultiplied alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/raster.h"
#include "test_files.h"

namespace {

using platform::Color;
using platform::Rgb;
namespace raster = platform::raster;

constexpr Color kWhite = Rgb(255, 255, 255);

// An image of its own pixels, every one black and opaque to begin with.
struct Canvas {
  Canvas(int w, int h, std::uint32_t fill = 0xFF000000u)
      : pixels(static_cast<std::size_t>(w) * h, fill), width(w), height(h) {}
  raster::Image image() { return {pixels.data(), width, height}; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The red channel: with white drawn on black, the pixel's coverage.
  int red(int x, int y) const { return static_cast<int>(at(x, y) >> 16 & 0xFF); }
  std::vector<std::uint32_t> pixels;
  int width, height;
};

struct CoverageRow {
  std::string name;
  friend void PrintTo(const CoverageRow& row, std::ostream* out) { *out << row.name; }
  double inside;
  int coverage;
};

class RasterCoverage : public ::testing::TestWithParam<CoverageRow> {};

TEST_P(RasterCoverage, FallsOffOverOnePixel) {
  EXPECT_EQ(raster::Coverage(GetParam().inside), GetParam().coverage);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RasterCoverage,
    ::testing::ValuesIn(std::vector<CoverageRow>{
        {"far_outside", -3, 0},
        {"touching_from_outside", -0.5, 0},
        {"quarter_in", -0.25, 64},
        {"centre_on_the_edge", 0, 128},
        {"three_quarters_in", 0.25, 191},
        {"wholly_inside", 0.5, 255},
        {"deep_inside", 40, 255},
        {"not_a_number", std::numeric_limits<double>::quiet_NaN(), 0},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST(Raster, BlendKeepsAlphaAndReachesTheColourExactly) {
  const std::uint32_t grey = 0x80102030u;
  EXPECT_EQ(raster::Blend(grey, Rgb(1, 2, 3), 255), 0x80010203u);
  EXPECT_EQ(raster::Blend(grey, Rgb(1, 2, 3), 0), grey);
  // Half way from black to white, rounded.
  EXPECT_EQ(raster::Blend(0xFF000000u, kWhite, 128), 0xFF808080u);
  EXPECT_EQ(raster::PixelOf(Rgb(0x11, 0x22, 0x33)), 0xFF112233u);
  EXPECT_EQ(raster::ColorOf(0x7F112233u), Rgb(0x11, 0x22, 0x33));
}

struct EdgeRow {
  std::string name;
  friend void PrintTo(const EdgeRow& row, std::ostream* out) { *out << row.name; }
  int x, y;
  int coverage;
};

class RasterDiscEdge : public ::testing::TestWithParam<EdgeRow> {};

// Radius 5 about the centre of pixel (10, 10): the pixels 5 away have their centres on the edge.
TEST_P(RasterDiscEdge, HasTheExactCoverage) {
  Canvas canvas(21, 21);
  raster::FillDisc(canvas.image(), 10.5, 10.5, 5, kWhite);
  EXPECT_EQ(canvas.red(GetParam().x, GetParam().y), GetParam().coverage);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RasterDiscEdge,
    ::testing::ValuesIn(std::vector<EdgeRow>{
        {"centre", 10, 10, 255},
        {"one_in_from_the_right_edge", 14, 10, 255},
        {"right_edge", 15, 10, 128},
        {"left_edge", 5, 10, 128},
        {"top_edge", 10, 5, 128},
        {"bottom_edge", 10, 15, 128},
        {"one_past_the_right_edge", 16, 10, 0},
        // (3, 3) off: 4.24 from the centre, wholly covered by the ramp.
        {"diagonal_inside", 13, 13, 255},
        // (4, 3) off: exactly 5 from the centre.
        {"diagonal_on_the_edge", 14, 13, 128},
        // (5, 1) off: 5.099 from the centre, 0.099 outside: (0.5 - 0.099) x 255.
        {"just_outside", 15, 11, 102},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST(Raster, DiscIsSymmetric) {
  Canvas canvas(20, 20);
  raster::FillDisc(canvas.image(), 10, 10, 6.3, kWhite);
  int partial = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      ASSERT_EQ(canvas.at(x, y), canvas.at(19 - x, y)) << x << "," << y;
      ASSERT_EQ(canvas.at(x, y), canvas.at(x, 19 - y)) << x << "," << y;
      ASSERT_EQ(canvas.at(x, y), canvas.at(y, x)) << x << "," << y;
      partial += canvas.red(x, y) > 0 && canvas.red(x, y) < 255;
    }
  EXPECT_GT(partial, 20) << "the edge is not soft";
}

// Every pixel takes the coverage of its own centre's distance, the inside filled at once.
TEST(Raster, DiscPixelsAreTheirCentresCoverage) {
  for (const auto& [cx, cy, r] : {std::tuple{20.0, 20.0, 15.0}, std::tuple{17.3, 22.9, 9.71},
                                  std::tuple{3.2, 35.5, 12.25}, std::tuple{20.5, 20.5, 0.4},
                                  std::tuple{39.9, 0.1, 30.0}}) {
    Canvas canvas(40, 40);
    raster::FillDisc(canvas.image(), cx, cy, r, kWhite);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        const int want = raster::Coverage(r - std::hypot(x + 0.5 - cx, y + 0.5 - cy));
        ASSERT_NEAR(canvas.red(x, y), want, want == 255 || want == 0 ? 0 : 1)
            << x << "," << y << " of the disc at " << cx << "," << cy << " r " << r;
      }
  }
}

TEST(Raster, AFullyCoveredPixelIsExactlyTheColour) {
  Canvas canvas(30, 30, 0xFF445566u);
  const Color colour = Rgb(0x12, 0x34, 0x56);
  raster::FillDisc(canvas.image(), 15, 15, 10, colour);
  EXPECT_EQ(canvas.at(15, 15), 0xFF123456u);
  EXPECT_EQ(canvas.at(9, 15), 0xFF123456u);
  EXPECT_EQ(canvas.at(0, 0), 0xFF445566u);
}

// The square of pixel (x, y) and a circle about (cx, cy): the nearest and farthest distances.
double Nearest(int x, int y, double cx, double cy) {
  const double dx = std::max({x - cx, 0.0, cx - (x + 1)});
  const double dy = std::max({y - cy, 0.0, cy - (y + 1)});
  return std::hypot(dx, dy);
}

double Farthest(int x, int y, double cx, double cy) {
  const double dx = std::max(std::fabs(x - cx), std::fabs(x + 1 - cx));
  const double dy = std::max(std::fabs(y - cy), std::fabs(y + 1 - cy));
  return std::hypot(dx, dy);
}

struct ShapeRow {
  std::string name;
  friend void PrintTo(const ShapeRow& row, std::ostream* out) { *out << row.name; }
  int size;  // the window, square
  double ellipse;  // the circle's box, from (0, 0)
};

class RasterWindowShape : public ::testing::TestWithParam<ShapeRow> {};

// Outside the circle the pointer goes through to what lies below: alpha 0 exactly.
TEST_P(RasterWindowShape, IsOpaqueInsideAndClearOutside) {
  const ShapeRow& row = GetParam();
  const auto alpha = raster::EllipseAlpha(row.size, row.size, row.ellipse, row.ellipse);
  ASSERT_EQ(alpha.size(), static_cast<std::size_t>(row.size) * row.size);
  const double c = row.ellipse / 2;
  int soft = 0;
  for (int y = 0; y < row.size; ++y)
    for (int x = 0; x < row.size; ++x) {
      const int a = alpha[static_cast<std::size_t>(y) * row.size + x];
      if (Nearest(x, y, c, c) >= c) {
        ASSERT_EQ(a, 0) << x << "," << y;
      }
      if (Farthest(x, y, c, c) <= c) {
        ASSERT_EQ(a, 255) << x << "," << y;
      }
      soft += a > 0 && a < 255;
      // The same on both sides of the diagonal.
      ASSERT_EQ(a, alpha[static_cast<std::size_t>(x) * row.size + y]);
    }
  // About one soft pixel per pixel of the circumference that lies in the window.
  EXPECT_GT(soft, row.ellipse * 2);
  EXPECT_EQ(alpha[0], 0) << "a corner";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RasterWindowShape,
    ::testing::ValuesIn(std::vector<ShapeRow>{
        {"size_95", 95, 96},
        {"size_30", 30, 31},
        {"size_150", 150, 151},
        {"size_768", 768, 769},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

struct ShapeRowCase {
  std::string name;
  int width, height;
};

class RasterEllipseRow : public testing::TestWithParam<ShapeRowCase> {};

// The plain shape holds exactly the pixels whose centres lie in the ellipse, row by row.
TEST_P(RasterEllipseRow, HoldsThePixelsWhoseCentresLieInIt) {
  const ShapeRowCase& row = GetParam();
  const double rx = row.width / 2.0, ry = row.height / 2.0;
  for (int y = -1; y <= row.height; ++y) {
    const raster::RowSpan span = raster::EllipseRow(row.width, row.height, y);
    for (int x = -1; x <= row.width; ++x) {
      bool expected = false;
      if (rx > 0 && ry > 0) {
        const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
        expected = dx * dx + dy * dy <= 1;
      }
      EXPECT_EQ(x >= span.first && x <= span.last, expected) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RasterEllipseRow,
                         testing::Values(ShapeRowCase{"gauge", 95, 95},
                                         ShapeRowCase{"even", 96, 96},
                                         ShapeRowCase{"wide", 120, 40},
                                         ShapeRowCase{"one_pixel", 1, 1},
                                         ShapeRowCase{"two_by_three", 2, 3},
                                         ShapeRowCase{"empty", 0, 5}),
                         [](const auto& info) { return info.param.name; });

TEST(Raster, EllipseAlphaOfAWideEllipse) {
  const auto alpha = raster::EllipseAlpha(40, 20, 40, 20);
  EXPECT_EQ(alpha[10 * 40 + 20], 255);  // the centre
  EXPECT_EQ(alpha[0], 0);               // a corner
  // The middle row's ends: the edge near x = 0 and 40, the end pixels' centres about 0.5 in.
  EXPECT_GT(alpha[10 * 40 + 0], 240);
  EXPECT_EQ(alpha[10 * 40 + 39], alpha[10 * 40 + 0]);
  // The top row's middle: its centre 0.5 inside the edge at y = 0.
  EXPECT_GT(alpha[20], 200);
  EXPECT_EQ(raster::EllipseAlpha(10, 10, 0, 10), std::vector<std::uint8_t>(100, 0));
}

struct LineRow {
  std::string name;
  friend void PrintTo(const LineRow& row, std::ostream* out) { *out << row.name; }
  double degrees;  // from 3 o'clock, clockwise (y grows downward)
  double width;
};

class RasterThickLine : public ::testing::TestWithParam<LineRow> {};

// A column across the middle of the line holds its width, stretched by the slope.
TEST_P(RasterThickLine, HasItsWidth) {
  const LineRow& row = GetParam();
  Canvas canvas(80, 80);
  const double t = row.degrees * 3.14159265358979 / 180;
  raster::StrokeLine(canvas.image(), 40 - 30 * std::cos(t), 40 - 30 * std::sin(t),
                     40 + 30 * std::cos(t), 40 + 30 * std::sin(t), row.width, kWhite);
  int column = 0;
  for (int y = 0; y < 80; ++y) column += canvas.red(43, y);
  EXPECT_NEAR(column / 255.0, row.width / std::cos(t), 0.05 * row.width / std::cos(t));
  // Round ends: nothing past the end by more than half the width and the ramp.
  const double beyond = 30 + row.width / 2 + 0.5;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x)
      if (std::hypot(x + 0.5 - 40, y + 0.5 - 40) >= beyond + 0.75) {
        ASSERT_EQ(canvas.red(x, y), 0) << x << "," << y;
      }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RasterThickLine,
    ::testing::ValuesIn(std::vector<LineRow>{
        {"level_2px", 0, 2},
        {"needle_at_30_degrees", 30, 2},
        {"steep_3px", 50, 3},
        {"upward_1px", -20, 1},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST(Raster, LevelLineHasTheExactEdges) {
  Canvas canvas(40, 20);
  raster::StrokeLine(canvas.image(), 5, 10.5, 35, 10.5, 2, kWhite);
  EXPECT_EQ(canvas.red(20, 10), 255);
  EXPECT_EQ(canvas.red(20, 9), 128);
  EXPECT_EQ(canvas.red(20, 11), 128);
  EXPECT_EQ(canvas.red(20, 8), 0);
  EXPECT_EQ(canvas.red(20, 12), 0);
  // The same line drawn backwards gives the same pixels.
  Canvas back(40, 20);
  raster::StrokeLine(back.image(), 35, 10.5, 5, 10.5, 2, kWhite);
  EXPECT_EQ(back.pixels, canvas.pixels);
}

TEST(Raster, RingLeavesTheInside) {
  Canvas canvas(41, 41);
  raster::StrokeCircle(canvas.image(), 20.5, 20.5, 15, 1, kWhite, false);
  EXPECT_EQ(canvas.red(20, 20), 0);
  EXPECT_EQ(canvas.red(35, 20), 255);  // its centre on the radius, the ring one pixel wide
  EXPECT_EQ(canvas.red(34, 20), 0);
  Canvas filled(41, 41);
  raster::StrokeCircle(filled.image(), 20.5, 20.5, 15, 1, kWhite, true);
  EXPECT_EQ(filled.red(20, 20), 255);
  EXPECT_EQ(filled.red(35, 20), 255);
  EXPECT_EQ(filled.red(36, 20), 0);
}

TEST(Raster, MaskBlendsTheColourByItsBrightestChannel) {
  Canvas canvas(6, 2, 0xFF000000u);
  std::vector<std::uint32_t> maskPixels{0x000000u, 0x808080u, 0xFFFFFFu, 0x00FF00u};
  const raster::Image mask{maskPixels.data(), 2, 2};
  const Color red = Rgb(255, 0, 0);
  raster::CompositeMask(canvas.image(), mask, 1, 0, red);
  EXPECT_EQ(canvas.at(0, 0), 0xFF000000u);  // left of the mask
  EXPECT_EQ(canvas.at(1, 0), 0xFF000000u);  // coverage 0
  EXPECT_EQ(canvas.at(2, 0), 0xFF800000u);  // half
  EXPECT_EQ(canvas.at(1, 1), 0xFFFF0000u);  // whole: the colour exactly
  EXPECT_EQ(canvas.at(2, 1), 0xFFFF0000u);  // a coloured mask pixel: its brightest channel
  // Hanging over the edges: what falls outside is left out.
  raster::CompositeMask(canvas.image(), mask, -1, 1, Rgb(0, 0, 255));
  EXPECT_EQ(canvas.at(0, 1), 0xFF000080u);
  raster::CompositeMask(canvas.image(), mask, 5, 1, Rgb(0, 0, 255));
  EXPECT_EQ(canvas.at(5, 1), 0xFF000000u);
}

TEST(Raster, AFinerMaskGivesEachPixelItsBlocksMean) {
  Canvas canvas(3, 1, 0xFF000000u);
  // Four mask pixels a pixel: 4 x 2 of them, then half a block at the right.
  std::vector<std::uint32_t> maskPixels{
      0xFFFFFFu, 0xFFFFFFu, 0x000000u, 0x000000u, 0xFFFFFFu,
      0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0x000000u, 0x000000u,
  };
  const raster::Image mask{maskPixels.data(), 5, 2};
  raster::CompositeMask(canvas.image(), mask, 0, 0, kWhite, 2);
  EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFFFu);  // a whole block
  EXPECT_EQ(canvas.at(1, 0), 0xFF404040u);  // one of four: 255 / 4, rounded
  // Its block cut short by the mask's end counts as a whole one, the rest uncovered.
  EXPECT_EQ(canvas.at(2, 0), 0xFF404040u);
  // A mask that is the left part of wider rows: the rest of each row is not read.
  Canvas narrow(3, 1, 0xFF000000u);
  const raster::Image left{maskPixels.data(), 2, 2, 5};
  raster::CompositeMask(narrow.image(), left, 0, 0, kWhite, 2);
  EXPECT_EQ(narrow.at(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(narrow.at(1, 0), 0xFF000000u);
}

TEST(Raster, PremultipliesEachChannel) {
  EXPECT_EQ(raster::Premultiply(0x00FF8040u, 255), 0xFFFF8040u);
  EXPECT_EQ(raster::Premultiply(0x00FF8040u, 0), 0u);
  EXPECT_EQ(raster::Premultiply(0x00FF8040u, 128), 0x80804020u);
  EXPECT_EQ(raster::Premultiply(0xFFFFFFFFu, 1), 0x01010101u);

  Canvas from(3, 1, 0xFFFFFFFFu), to(3, 1, 0x12345678u);
  const std::vector<std::uint8_t> alpha{0, 128, 255};
  raster::PremultiplyArea(from.image(), alpha, to.image(), 1, 0, 3, 1);
  EXPECT_EQ(to.at(0, 0), 0x12345678u) << "outside the area";
  EXPECT_EQ(to.at(1, 0), 0x80808080u);
  EXPECT_EQ(to.at(2, 0), 0xFFFFFFFFu);
}

TEST(Raster, FiguresOffTheImageDrawNothing) {
  Canvas canvas(10, 10);
  const std::vector<std::uint32_t> before = canvas.pixels;
  raster::FillDisc(canvas.image(), -50, 5, 10, kWhite);
  raster::FillDisc(canvas.image(), 5, 5, std::numeric_limits<double>::infinity(), kWhite);
  raster::StrokeLine(canvas.image(), 20, 20, 40, 40, 2, kWhite);
  raster::StrokeLine(canvas.image(), 1, 1, std::nan(""), 5, 2, kWhite);
  raster::StrokeCircle(canvas.image(), 5, 5, 1e300, 1, kWhite, false);
  EXPECT_EQ(canvas.pixels, before);
}

}  // namespace
