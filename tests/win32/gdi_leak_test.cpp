// Every GDI object the backend makes is released again: counted by its owners (the system's
// counter is a stub under Wine) and by the system where it counts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/win32/gdi_count.h"
#include "platform/window.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace {

using platform::CircleFill;
using platform::Rgb;
using platform::Surface;
using platform::Window;
using platform::win32::CreatedGdiObjects;
using platform::win32::LiveGdiObjects;

// The system's count, or -1 where it has none.
long SystemGdiObjects() {
  SetLastError(0);
  const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (count == 0 && GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) return -1;
  return count == 0 ? -1 : static_cast<long>(count);
}

struct OperationCase {
  const char* name;
  std::function<void(Window&, int)> run;  // the round number varies sizes and colours
  int rounds;                             // the window-system calls are slow under Wine
  bool makesObjects;                      // so the owners' count sees what it does
};

const OperationCase kOperations[] = {
    {"Resize", [](Window& w, int i) { w.Resize(100 + i % 3, 90 + i % 2); }, 12, true},
    {"EllipticRegion", [](Window& w, int i) { w.SetEllipticRegion(90 + i % 5, 90); }, 12, true},
    {"TopMost", [](Window& w, int i) { w.SetTopMost(i % 2 == 0); }, 12, false},
    {"BackColor", [](Window& w, int i) { w.surface().SetBackColor(Rgb(i, 9, 90)); }, 40, true},
    {"OutlineCircle",
     [](Window& w, int i) { w.surface().Circle(50, 50, 10 + i % 30, 255, CircleFill::Outline); },
     40, true},
    {"FilledCircle",
     [](Window& w, int i) { w.surface().Circle(50, 50, 10 + i % 30, 255, CircleFill::Filled); },
     40, true},
    {"FillOnlyCircle",
     [](Window& w, int i) { w.surface().Circle(50, 50, 10 + i % 30, 255, CircleFill::FillOnly); },
     40, true},
    {"Line", [](Window& w, int i) { w.surface().Line(0, 0, i % 100, 50, Rgb(0, i, 0)); }, 40,
     true},
    {"Pixel", [](Window& w, int i) { w.surface().SetPixel(i % 100, 5, Rgb(i, 0, 0)); }, 40,
     false},
    {"Font",
     [](Window& w, int i) {
       w.surface().SetFont({"ＭＳ ゴシック", 9.0 + i % 4, i % 2 == 0, i % 3 == 0, false, false});
     },
     40, true},
    {"RefusedFont", [](Window& w, int) { w.surface().SetFont({"", 0}); }, 40, false},
    {"TextMetrics",
     [](Window& w, int) {
       w.surface().TextWidth("100%");
       w.surface().TextHeight("a\nb");
     },
     40, false},
    {"Print",
     [](Window& w, int i) {
       w.surface().SetCurrentPos(i % 50, 10);
       w.surface().Print(" 42%");
     },
     40, false},
    {"StoreAndClear",
     [](Window& w, int) {
       w.surface().StoreAsBackground();
       w.surface().Clear();
     },
     40, true},
    {"RemoveBackgroundAndClear",
     [](Window& w, int) {
       w.surface().StoreAsBackground();
       w.surface().RemoveBackground();
       w.surface().Clear();
     },
     40, true},
};

class LeakFree : public testing::TestWithParam<OperationCase> {};

TEST_P(LeakFree, RepeatingTheOperationHoldsNoMoreObjects) {
  Window window({"leak", false, false});
  ASSERT_NE(platform::win32::NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
  window.Resize(100, 100);
  GetParam().run(window, 0);  // the first run may keep what it makes (a font, a picture)
  const long steady = LiveGdiObjects();
  const long created = CreatedGdiObjects();
  for (int round = 1; round <= GetParam().rounds; ++round) GetParam().run(window, round);
  EXPECT_EQ(LiveGdiObjects(), steady);
  EXPECT_EQ(CreatedGdiObjects() > created, GetParam().makesObjects);
}

INSTANTIATE_TEST_SUITE_P(GdiObjects, LeakFree, testing::ValuesIn(kOperations),
                         win32test::NameOf());

// One redraw of a gauge, as the programs draw one.
void DrawAGauge(Window& window, int round) {
  Surface& surface = window.surface();
  surface.SetPixelScale();
  surface.RemoveBackground();
  surface.SetBackColor(Rgb(round % 256, 40, 90));
  for (int k = 0; k < 5; ++k)
    surface.Circle(50, 50, 50 - k, Rgb(k * 40, 0, 0), CircleFill::FillOnly);
  surface.SetUserScale(-1000, -1000, 1000, 1000);
  surface.SetFont({"ＭＳ ゴシック", 9.0 + round % 4, round % 2 == 0, false, false, false});
  surface.SetDrawWidth(1 + round % 3);
  surface.Circle(0, 0, 30, Rgb(0, 0, 255), CircleFill::Filled);
  surface.SetCurrentPos(-surface.TextWidth("MEM") / 2, 300 - surface.TextHeight("MEM"));
  surface.Print("MEM");
  surface.StoreAsBackground();
  surface.Clear();
  surface.Line(0, 0, 700, -300, Rgb(255, 0, 0));
  surface.Print(" 42%");
}

TEST(GdiObjects, WindowGivesEverythingBackWhenItGoes) {
  const long before = LiveGdiObjects();
  const long systemBefore = SystemGdiObjects();
  const long createdBefore = CreatedGdiObjects();
  {
    Window window({"leak", false, false});
    ASSERT_NE(platform::win32::NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
    window.Resize(100, 100);
    window.SetEllipticRegion(101, 101);
    for (int round = 0; round < 30; ++round) DrawAGauge(window, round);
    window.Show();  // and painted from the image
    win32test::PumpFor(50);
    // The memory DC, the image, the background picture and the font: no more.
    EXPECT_EQ(LiveGdiObjects() - before, 4);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
  // The counters did count: pens, brushes, fonts and bitmaps went through them.
  EXPECT_GT(CreatedGdiObjects() - createdBefore, 30 * 10);
  if (systemBefore > 0) {
    EXPECT_LE(SystemGdiObjects(), systemBefore + 2);
  } else {
    std::cout << "[ INFO     ] GetGuiResources counts nothing here; the owners' count stands\n";
  }
}

TEST(GdiObjects, RegionHandedToTheSystemIsNoLongerOurs) {
  Window window({"region", false, false});
  ASSERT_NE(platform::win32::NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
  window.Resize(80, 80);
  const long before = LiveGdiObjects();
  window.SetEllipticRegion(80, 80);
  window.SetEllipticRegion(60, 60);
  EXPECT_EQ(LiveGdiObjects(), before);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(platform::win32::NativeHandle(window), region), COMPLEXREGION);
  // The last one given is in force: a point inside the first ellipse only is outside.
  EXPECT_TRUE(PtInRegion(region, 30, 30));
  EXPECT_FALSE(PtInRegion(region, 70, 40));
  DeleteObject(region);
}

}  // namespace
