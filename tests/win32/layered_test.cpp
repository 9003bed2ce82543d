// The smooth gauge window: layered, its picture premultiplied with a soft round edge and
// clear outside, smooth lines and text, one hand-over per change, and the plain region
// where the system refuses the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events.h"
#include "platform/window.h"
#include "platform/win32/native_handle.h"
#include "platform/win32/surface_impl.h"
#include "support.h"

namespace {

using platform::Color;
using platform::Rgb;
using platform::win32::ImagePixel;
using platform::win32::LayeredPixel;

// A Color holds red in its low byte, while LayeredPixel returns alpha in the top byte and blue in
// the lowest. Opaque blue is therefore kBlue in the image but 0xFF0000FF in the layered picture,
// and the two kinds are not compared with each other.
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);
// An odd size gives a middle pixel: 47, with 47 pixels on either side.
constexpr int kSize = 95;

// The pixel is unsigned, so the shift brings in zeros and the result stays in 0 to 255.
int AlphaOf(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }

// Each test starts with a white face that has already been handed over once. The window is not
// shown; the tests read its image and its layered picture instead.
class Layered : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<platform::Window>(
        platform::WindowOptions{"layered", false, false, true});
    hwnd = platform::win32::NativeHandle(*window);
    // A fatal failure here makes gtest skip the test body, so no test runs with a null handle.
    ASSERT_NE(hwnd, nullptr) << "no window: is DISPLAY set?";
    window->Resize(kSize, kSize);
    window->Move(50, 50);
    // As the gauge: the ellipse in (0, 0)-(Size + 1, Size + 1).
    window->SetEllipticRegion(kSize + 1, kSize + 1);
    surface().SetBackColor(kWhite);
    // Hand-overs happen while events are pumped. Doing the first one here keeps it out of the
    // tests' own counts.
    platform::PumpEvents();
  }
  // The switch names no window, so it would outlast this one. TearDown also runs after a failed
  // ASSERT, so the refusal can't reach the next test.
  void TearDown() override { platform::win32::FailLayeredUpdates(false); }
  platform::Surface& surface() { return window->surface(); }
  bool IsLayered() const { return (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
  // Pixels of the image that are neither colour: the soft edges of what was drawn.
  int Between(Color a, Color b) const {
    int count = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Color c = ImagePixel(*window, x, y);
        // The comparison adds 0 or 1: a pixel half white and half red counts, a pure one of either
        // does not.
        count += c != a && c != b;
      }
    return count;
  }
  int CountOf(Color color) const {
    int count = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) count += ImagePixel(*window, x, y) == color;
    return count;
  }
  std::unique_ptr<platform::Window> window;
  // Borrowed from window; the tests never destroy it themselves.
  HWND hwnd = nullptr;
};

TEST_F(Layered, IsALayeredWindowWithoutARegion) {
  EXPECT_TRUE(IsLayered());
  // GetWindowRgn copies into a region that must already exist, hence the empty one. It returns
  // ERROR for a window without a region, which is the wanted answer here although SetUp called
  // SetEllipticRegion.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(hwnd, region), ERROR) << "a region would cut the soft edge";
  DeleteObject(region);
  EXPECT_GE(platform::win32::LayeredHandOvers(*window), 1u);
}

TEST_F(Layered, IsClearOutsideTheCircleOpaqueInsideAndSoftBetween) {
  surface().SetBackColor(kBlue);
  platform::PumpEvents();
  // The circle has radius 48 about (48, 48). Even (10, 10), whose centre is at (10.5, 10.5), lies
  // 53.0 px out and so must be wholly clear.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{kSize - 1, 0}, std::pair{0, kSize - 1},
                             std::pair{kSize - 1, kSize - 1}, std::pair{10, 10}})
    EXPECT_EQ(LayeredPixel(*window, x, y), 0u) << x << "," << y;
  EXPECT_EQ(LayeredPixel(*window, 47, 47), 0xFF0000FFu) << "the centre: opaque blue";
  EXPECT_EQ(LayeredPixel(*window, 1, 48), 0xFF0000FFu) << "next to the left edge, midway down";
  // The pixel's centre (0.5, 48.5) is 47.5026 px from (48, 48), so it is just short of half a
  // pixel inside the edge. It misses full cover by a hair and ends one level below 255.
  EXPECT_EQ(AlphaOf(LayeredPixel(*window, 0, 48)), 254) << "the edge 0.0026 px beyond its centre";
  int soft = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::uint32_t p = LayeredPixel(*window, x, y);
      const int alpha = AlphaOf(p);
      soft += alpha > 0 && alpha < 255;
      // Premultiplied: no channel above the alpha.
      ASSERT_LE(static_cast<int>(p & 0xFF), alpha) << x << "," << y;
      // The face is pure blue, so red and green stay zero at every alpha, on the soft edge too.
      ASSERT_EQ(p & 0xFFFF00u, 0u) << x << "," << y;
    }
  // The rim is about 2 * 3.14 * 48 = 301 px long, so the limit asks for roughly one soft pixel per
  // two of its length. A hard edge would give none.
  EXPECT_GT(soft, 150) << "the round edge is not soft";
}

TEST_F(Layered, LinesAreSmooth) {
  surface().SetDrawWidth(2);
  surface().Line(10, 80, 85, 20, kRed);
  // The line is about 96 px long and 2 wide, some 192 px of area, so 40 pure red pixels is a loose
  // lower limit.
  EXPECT_GT(CountOf(kRed), 40) << "the line's middle is its colour";
  EXPECT_GT(Between(kWhite, kRed), 60) << "its edges are partly covered";
}

TEST_F(Layered, TextIsSmooth) {
  ASSERT_TRUE(surface().SetFont({"ＭＳ ゴシック", 14.25, false, false, false, false}));
  surface().SetForeColor(kRed);
  surface().SetCurrentPos(10, 30);
  surface().Print("MEM 42%");
  EXPECT_GT(Between(kWhite, kRed), 30) << "no grey levels at the glyphs' edges";
  int reddish = 0;
  for (int y = 25; y < 60; ++y)
    for (int x = 5; x < kSize; ++x) {
      const Color c = ImagePixel(*window, x, y);
      // White has full red as well, so green must be low too: below 128 means the glyph covers
      // more than about half of the pixel.
      reddish += (c & 0xFF) == 255 && (c >> 8 & 0xFF) < 128;
    }
  EXPECT_GT(reddish, 20) << "the glyphs are there, in the fore colour";
  // The rows checked below leave a few pixels of room around the text. With a height of 19 they
  // would be rows 26 and 52.
  const int height = static_cast<int>(surface().TextHeight("MEM 42%"));
  for (int x = 0; x < kSize; ++x) {
    ASSERT_EQ(ImagePixel(*window, x, 30 - 4), kWhite) << "above the text, " << x;
    ASSERT_EQ(ImagePixel(*window, x, 30 + height + 3), kWhite) << "below the text, " << x;
  }
}

// A text drawn again reuses its kept coverage: the same pixels, until the font changes.
TEST_F(Layered, TheSameTextAgainGivesTheSamePixels) {
  const auto picture = [&] {
    std::vector<Color> pixels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) pixels.push_back(ImagePixel(*window, x, y));
    return pixels;
  };
  // Setting the back colour wipes what was drawn before, so each call starts from a blank face.
  // The ASSERT leaves only this lambda, not the test that calls it.
  const auto print = [&](double points) {
    surface().SetBackColor(kWhite);
    ASSERT_TRUE(surface().SetFont({"ＭＳ ゴシック", points, false, false, false, false}));
    surface().SetForeColor(kRed);
    surface().SetCurrentPos(10, 30);
    surface().Print("42%");
  };
  print(14.25);
  const auto first = picture();
  // The text at the other place must not change what is drawn at the first one afterwards.
  surface().SetCurrentPos(40, 60);
  surface().Print("42%");  // elsewhere, then back
  print(14.25);
  EXPECT_EQ(picture(), first);
  // Another size must not reuse the old coverage, and going back to 14.25 must not pick up that of
  // size 20.
  print(20);
  EXPECT_NE(picture(), first);
  print(14.25);
  EXPECT_EQ(picture(), first);
}

TEST_F(Layered, AChangeIsHandedOverOnceAndNoChangeNotAtAll) {
  // Clear returns to this stored face below. The pump then flushes whatever is pending, so that
  // the count starts from rest.
  surface().StoreAsBackground();
  platform::PumpEvents();
  const unsigned long before = platform::win32::LayeredHandOvers(*window);
  platform::PumpEvents();
  EXPECT_EQ(platform::win32::LayeredHandOvers(*window), before) << "nothing changed";
  // A sample: back to the face, a needle and a readout.
  surface().Clear();
  surface().SetDrawWidth(2);
  surface().Line(47, 47, 20, 70, kRed);
  surface().SetCurrentPos(30, 60);
  surface().Print("42%");
  platform::PumpEvents();
  // Clear, the line and the text together cost a single hand-over, since they all come before one
  // pump.
  EXPECT_EQ(platform::win32::LayeredHandOvers(*window), before + 1);
  // This pixel is where the readout begins, well inside the circle: drawing there must leave the
  // alpha full.
  EXPECT_EQ(AlphaOf(LayeredPixel(*window, 33, 61)), 255);
  platform::PumpEvents();
  EXPECT_EQ(platform::win32::LayeredHandOvers(*window), before + 1);
}

// During a menu or a move the picture waits, and comes once the hold ends.
TEST_F(Layered, AHeldPictureComesAfterTheHold) {
  const unsigned long before = platform::win32::LayeredHandOvers(*window);
  {
    // The hold lasts as long as this object, so the inner block sets its end.
    const platform::win32::HoldLayeredPictures held;
    surface().SetBackColor(kBlue);
    platform::PumpEvents();
    EXPECT_EQ(platform::win32::LayeredHandOvers(*window), before);
  }
  // Nothing is drawn after the hold, so the picture that arrives is the change made during it.
  platform::PumpEvents();
  EXPECT_EQ(platform::win32::LayeredHandOvers(*window), before + 1);
  EXPECT_EQ(LayeredPixel(*window, 47, 47), 0xFF0000FFu);
}

TEST_F(Layered, ARefusedPictureFallsBackToTheRegion) {
  // The refusal only shows at the next hand-over, so a change and a pump must follow.
  platform::win32::FailLayeredUpdates(true);
  surface().SetBackColor(kBlue);
  platform::PumpEvents();
  EXPECT_FALSE(IsLayered());
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(hwnd, region), ERROR) << "no region after the fallback";
  RECT box{};
  GetRgnBox(region, &box);
  DeleteObject(region);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_GE(box.right, kSize);
  EXPECT_GE(box.bottom, kSize);
  // The window paints itself from the image again.
  window->Show();
  win32test::PumpFor(300);
  HDC screen = GetDC(nullptr);
  HDC copy = CreateCompatibleDC(screen);
  // Made from the screen's DC, not from copy: a new memory DC holds a monochrome bitmap, and one
  // compatible with it would lose the blue.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, kSize, kSize);
  HGDIOBJ old = SelectObject(copy, bitmap);
  const BOOL printed = PrintWindow(hwnd, copy, PRF_CLIENT);
  const COLORREF centre = GetPixel(copy, 47, 47);
  // The bitmap must leave the DC before it can be deleted. The results are checked only after the
  // clean-up, so a failed ASSERT leaks nothing.
  SelectObject(copy, old);
  DeleteObject(bitmap);
  DeleteDC(copy);
  ReleaseDC(nullptr, screen);
  ASSERT_TRUE(printed);
  EXPECT_EQ(centre, kBlue);
  // Later shapes are regions too.
  window->SetEllipticRegion(50, 50);
  region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
  GetRgnBox(region, &box);
  DeleteObject(region);
  EXPECT_LE(box.right, 50);
}

TEST(LayeredWindow, AnOrdinaryWindowIsNotLayered) {
  platform::Window window(platform::WindowOptions{"plain", false, false});
  const HWND hwnd = platform::win32::NativeHandle(window);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  window.Resize(20, 20);
  window.SetEllipticRegion(21, 21);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_NE(GetWindowRgn(hwnd, region), ERROR);
  DeleteObject(region);
}

}  // namespace
