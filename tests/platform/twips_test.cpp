// Twips to pixels: the rounding every form's layout goes through, on each backend's screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/twips.h"
#include "test_files.h"

namespace {

using platform_test::TestName;

// One conversion: twips divided by twipsPerPixel, then rounded to a whole pixel, with an exact
// half going to the even neighbour.
struct TwipsRow {
  std::string name;
  friend void PrintTo(const TwipsRow& row, std::ostream* out) { *out << row.name; }
  double twips;
  double twipsPerPixel;
  int pixels;
};

std::string RowName(const ::testing::TestParamInfo<TwipsRow>& info) {
  return TestName(info.param.name);
}

const std::vector<TwipsRow> kRows = {
    {"whole_at_96_dpi", 4320, 15, 288},
    {"half_down_to_even", 7.5, 15, 0},
    {"half_up_to_even", 22.5, 15, 2},
    {"just_over_half", 7.6, 15, 1},
    {"at_120_dpi", 4080, 12, 340},
    {"half_at_120_dpi", 30, 12, 2},
    {"negative_half_to_even", -22.5, 15, -2},
    {"negative_origin_of_a_strip", -240, 15, -16},
    {"zero", 0, 15, 0},
};

class TwipsToPixels : public ::testing::TestWithParam<TwipsRow> {};

TEST_P(TwipsToPixels, RoundsHalvesToEven) {
  const TwipsRow& row = GetParam();
  EXPECT_EQ(platform::TwipsToPixels(row.twips, row.twipsPerPixel), row.pixels);
}

INSTANTIATE_TEST_SUITE_P(Rows, TwipsToPixels, ::testing::ValuesIn(kRows), RowName);

// The arguments are left, top, width and height. The top 2.5 rounds to 2 and the height 1.5 to 2,
// so the bottom is 2 + 2 = 4.
TEST(TwipsRect, RoundsTheEdgeAndTheSizeApartAtTheScreensResolution) {
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  const double x = screen.twipsPerPixelX;
  const double y = screen.twipsPerPixelY;
  // Half a pixel each way rounds to 0 apiece, though together they make a whole pixel.
  const platform::Rect r = platform::TwipsRect(0.5 * x, 2.5 * y, 0.5 * x, 1.5 * y);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 4);
}

struct DpiRow {
  std::string name;
  friend void PrintTo(const DpiRow& row, std::ostream* out) { *out << row.name; }
  int dpi;
  double twipsPerPixel;
  platform::Rect options;  // the options dialog's first text box, 1260, 240, 855, 270
};

std::string DpiRowName(const ::testing::TestParamInfo<DpiRow>& info) {
  return TestName(info.param.name);
}

const std::vector<DpiRow> kDpiRows = {
    {"at_96_dpi", 96, 15, {84, 16, 141, 34}},
    {"at_120_dpi", 120, 12, {105, 20, 176, 42}},
    {"at_144_dpi", 144, 10, {126, 24, 212, 51}},  // 85.5 and 27 pixels
    {"at_192_dpi", 192, 7.5, {168, 32, 282, 68}},
    {"no_resolution_as_96", 0, 15, {84, 16, 141, 34}},
};

class TwipsAtDpi : public ::testing::TestWithParam<DpiRow> {};

TEST_P(TwipsAtDpi, AWindowsResolutionGivesItsTwipsPerPixel) {
  const DpiRow& row = GetParam();
  EXPECT_DOUBLE_EQ(platform::TwipsPerPixel(row.dpi), row.twipsPerPixel);
  EXPECT_EQ(platform::TwipsRect(1260, 240, 855, 270, platform::TwipsPerPixel(row.dpi)),
            row.options);
}

INSTANTIATE_TEST_SUITE_P(Rows, TwipsAtDpi, ::testing::ValuesIn(kDpiRows), DpiRowName);

}  // namespace
