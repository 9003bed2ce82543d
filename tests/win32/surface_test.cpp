// The surface's image, read back pixel by pixel: colours, shapes, text, scales, the
// background picture, and what the window paints from it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/window.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace {

using platform::CircleFill;
using platform::Color;
using platform::Rgb;
using platform::win32::ImagePixel;

// Pixels are compared for exact equality, so a blended edge pixel between red and white counts as
// neither.
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
constexpr Color kYellow = Rgb(255, 255, 0);
// The sides differ, so swapping width and height would change what the tests read.
constexpr int kWidth = 120;
constexpr int kHeight = 80;

class SurfaceTest : public testing::Test {
 protected:
  // A failed ASSERT here makes googletest skip the test's body, so no test goes on to draw through
  // a window that was not made.
  void SetUp() override {
    window = std::make_unique<platform::Window>(platform::WindowOptions{"surface", false, false});
    ASSERT_NE(platform::win32::NativeHandle(*window), nullptr) << "no window: is DISPLAY set?";
    // Sized before the back colour is set, so that the white covers the whole 120 by 80 image.
    window->Resize(kWidth, kHeight);
    surface().SetBackColor(kWhite);
  }
  // Asked of the window at each call, so no test holds a reference beyond the window's life.
  platform::Surface& surface() { return window->surface(); }
  Color At(int x, int y) const { return ImagePixel(*window, x, y); }
  // Pixels of the colour within the rectangle, right and bottom exclusive.
  int CountOf(Color color, int left, int top, int right, int bottom) const {
    int count = 0;
    // A match adds 1. An empty or reversed rectangle runs no loop and gives 0. Nothing is clipped
    // to the image: the caller keeps the rectangle within it.
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += At(x, y) == color;
    return count;
  }
  std::unique_ptr<platform::Window> window;
};

TEST_F(SurfaceTest, BackColorErasesTheWholeImage) {
  // Something in another colour has to be there first, or the count below would not show that
  // drawings are erased too.
  surface().Line(0, 0, kWidth, kHeight, kRed);
  surface().SetBackColor(kBlue);
  EXPECT_EQ(surface().BackColor(), kBlue);
  EXPECT_EQ(CountOf(kBlue, 0, 0, kWidth, kHeight), kWidth * kHeight);
}

TEST_F(SurfaceTest, LineIsDrawnInItsColourAndWidth) {
  surface().Line(10, 40, 110, 40, kRed);
  EXPECT_EQ(At(60, 40), kRed);
  // Three rows below the line: the default width must not reach this far.
  EXPECT_EQ(At(60, 43), kWhite);
  // Seven pixels centred on row 20 are rows 17 to 23, so row 22 is inked and row 30 is well clear.
  surface().SetDrawWidth(7);
  surface().Line(10, 20, 110, 20, kBlue);
  EXPECT_EQ(At(60, 20), kBlue);
  EXPECT_EQ(At(60, 22), kBlue);
  EXPECT_EQ(At(60, 30), kWhite);
}

TEST_F(SurfaceTest, SetPixelSetsOnePixel) {
  surface().SetPixel(7, 9, kRed);
  EXPECT_EQ(At(7, 9), kRed);
  // A thicker dot would pass the check at (7, 9) as well; the count over the whole image proves
  // that it is one pixel.
  EXPECT_EQ(CountOf(kRed, 0, 0, kWidth, kHeight), 1);
}

// What each fill must leave at two probe points: the centre and the leftmost point. FillOnly, too,
// is expected to reach the leftmost one.
struct CircleCase {
  const char* name;
  CircleFill fill;
  bool centreFilled;
  bool rimDrawn;
};

const CircleCase kCircleCases[] = {
    {"OutlineLeavesTheInside", CircleFill::Outline, false, true},
    {"FilledHasBoth", CircleFill::Filled, true, true},
    {"FillOnlyHasTheInside", CircleFill::FillOnly, true, true},
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// beside the one SurfaceTest already has.
class Circles : public SurfaceTest, public testing::WithParamInterface<CircleCase> {};

TEST_P(Circles, FillAsAsked) {
  surface().SetDrawWidth(1);
  surface().Circle(60, 40, 30, kRed, GetParam().fill);
  EXPECT_EQ(At(60, 40) == kRed, GetParam().centreFilled);
  // The rim's leftmost pixel on the centre row, and nothing outside the circle.
  EXPECT_EQ(At(30, 40) == kRed, GetParam().rimDrawn);
  // A radius of 30 about (60, 40) spans columns 30 to 90 and rows 10 to 70, so column 27 and row 8
  // are just outside.
  EXPECT_EQ(At(27, 40), kWhite);
  EXPECT_EQ(At(60, 8), kWhite);
  // Inside the bounding square but outside the circle: 29 across and 28 up is a distance of about
  // 40. A filled square would fail here.
  EXPECT_EQ(At(31, 12), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Surface, Circles, testing::ValuesIn(kCircleCases), win32test::NameOf());

TEST_F(SurfaceTest, TextIsDrawnInTheForeColourAtTheCurrentPosition) {
  ASSERT_TRUE(surface().SetFont({"ＭＳ ゴシック", 14.25, true, false, false, false}));
  surface().SetForeColor(kRed);
  surface().SetCurrentPos(10, 10);
  surface().Print("MEM 42%");
  // Measured with the font that Print used; the rectangles below are built from these two numbers.
  const int width = static_cast<int>(surface().TextWidth("MEM 42%"));
  const int height = static_cast<int>(surface().TextHeight("MEM 42%"));
  ASSERT_GT(width, 20);
  ASSERT_GT(height, 10);
  // Smoothed edge pixels are not pure red and do not count, hence the low bar.
  EXPECT_GT(CountOf(kRed, 10, 10, 10 + width, 10 + height), 20);
  // Glyphs only: no box behind them, nothing outside the text's extent.
  EXPECT_GT(CountOf(kWhite, 10, 10, 10 + width, 10 + height), width * height / 3);
  // The text starts at row 10, so rows 0 to 9 must stay free of red.
  EXPECT_EQ(CountOf(kRed, 0, 0, kWidth, 10), 0);
  // Starts two columns beyond the text's right edge, which leaves a little room for overhanging
  // glyphs.
  EXPECT_EQ(CountOf(kRed, 12 + width, 0, kWidth, kHeight), 0);
}

// The scale, the fonts and the lines of a text are the contract's
// (tests/platform/surface_test.cpp); the size of a point is the screen's.
TEST_F(SurfaceTest, PointsAreAtTheScreensResolution) {
  ASSERT_TRUE(surface().SetFont({"ＭＳ ゴシック", 12, false, false, false, false}));
  const double pixelsHigh = surface().TextHeight("100%");
  // 12 points at the screen's resolution: the line is at least that high.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // A point is 1/72 inch: at 96 dots per inch, 12 points are 16 pixels. The line may be higher
  // than the font's size, so this is a lower bound.
  EXPECT_GE(pixelsHigh, 12.0 * dpi / 72);
}

TEST_F(SurfaceTest, ClearBringsBackTheBackgroundPictureAndTheOrigin) {
  // Comes before the blue line, since setting the back colour erases the image; the stored picture
  // then holds both.
  surface().SetBackColor(kYellow);
  surface().Line(0, 10, kWidth, 10, kBlue);  // part of the face
  surface().StoreAsBackground();
  surface().Line(0, 50, kWidth, 50, kRed);  // a reading
  surface().SetCurrentPos(60, 60);
  // The red line came after the picture was stored, so it goes, and row 50 shows the picture's
  // yellow again.
  surface().Clear();
  EXPECT_EQ(At(60, 10), kBlue);
  EXPECT_EQ(At(60, 50), kYellow);
  surface().SetForeColor(kRed);
  surface().Print("WW");
  // Had the position stayed at (60, 60), the letters would fall in this corner.
  EXPECT_EQ(CountOf(kRed, 60, 60, kWidth, kHeight), 0) << "Print did not start at (0, 0)";

  surface().RemoveBackground();
  surface().Clear();
  // All 9600 pixels yellow: the blue line and the red letters are gone along with the picture.
  EXPECT_EQ(CountOf(kYellow, 0, 0, kWidth, kHeight), kWidth * kHeight);
}

TEST_F(SurfaceTest, ResizeKeepsWhatStillFits) {
  surface().SetPixel(5, 5, kRed);
  // Row 70 is cut off when the height shrinks to 60, while (5, 5) fits both sizes.
  surface().SetPixel(100, 70, kBlue);
  window->Resize(200, 60);
  EXPECT_EQ(surface().ScaleWidthPixels(), 200);
  EXPECT_EQ(At(5, 5), kRed);
  // Column 150 is new at width 200 and takes the back colour.
  EXPECT_EQ(At(150, 30), kWhite);
  window->Resize(kWidth, kHeight);
  // Rows 60 to 79 come back as new ones: what was cut off is not remembered.
  EXPECT_EQ(At(100, 70), kWhite);
  EXPECT_EQ(At(5, 5), kRed);
}

TEST_F(SurfaceTest, WindowPaintsFromTheImage) {
  surface().SetBackColor(kBlue);
  surface().Line(0, 40, kWidth, 40, kRed);
  window->Move(100, 100);
  window->Show();
  // Gives the paint message time to be dispatched before the window is copied.
  win32test::PumpFor(300);
  HWND hwnd = platform::win32::NativeHandle(*window);
  // What the window shows, copied as the system composes it.
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
  HGDIOBJ old = SelectObject(copy, bitmap);
  const BOOL printed = PrintWindow(hwnd, copy, PRF_CLIENT);
  const COLORREF inside = GetPixel(copy, 10, 10);
  const COLORREF onLine = GetPixel(copy, 60, 40);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  // Asserted after the clean-up, because a failed ASSERT returns at once and would leave the
  // handles open.
  ASSERT_TRUE(printed);
  EXPECT_EQ(inside, kBlue);
  EXPECT_EQ(onLine, kRed);
}

}  // namespace
