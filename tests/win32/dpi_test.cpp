// A change of resolution as the system reports it (WM_DPICHANGED with its rectangle): the
// windows take the rectangle, the options dialog lays its controls out again in twips with
// fonts made anew, and the gauge keeps its pixel size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/settings.h"
#include "gauge/frm_main.h"
#include "options/frm_option.h"
#include "platform/controls.h"
#include "platform/screen.h"
#include "platform/twips.h"
#include "platform/win32/gdi_count.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace {

using platform::Rect;
using platform::win32::NativeHandle;

// Sends a window the message for a new resolution and checks what it does with the dpi and the
// suggested rectangle. The first tests use bare platform windows, with and without a handler, and
// then their controls' fonts. The FormsOnWin32 tests do the same to the options dialog and the
// gauge, built on one shared AppState. Positions and font heights are read back from the system by
// handle, so they show what the controls really got.
constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

// A child's place in its parent's client pixels.
Rect ChildRect(HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // A null source window means screen coordinates. The RECT is passed as two points, its top left
  // and bottom right corners.
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return Rect{r.left, r.top, r.right, r.bottom};
}

// The character height of the font the control answers WM_GETFONT with.
int FontHeight(HWND control) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW description{};
  // Zero stands for no font or one that cannot be described, so a caller should check for it
  // before comparing ratios.
  if (!font || !GetObjectW(font, sizeof(description), &description)) return 0;
  // The sign only says whether the height is measured by character or by cell.
  return std::abs(description.lfHeight);
}

// Sends the message as the system does when the window's monitor changes resolution.
void SendDpiChange(const platform::Window& window, int dpi, const Rect& suggested) {
  // The message is sent, not posted, so this local rectangle outlives its handling and the window
  // has reacted by the time the call returns.
  RECT rect{suggested.left, suggested.top, suggested.right, suggested.bottom};
  SendMessageW(NativeHandle(window), kDpiChanged, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&rect));
}

Rect Scaled(const Rect& bounds, double factor, int left, int top) {
  // Only the size is scaled, with fractions cut off; the corner is taken as given. A width of 95
  // at 1.5 becomes 142.
  return Rect{left, top, left + static_cast<int>(bounds.Width() * factor),
              top + static_cast<int>(bounds.Height() * factor)};
}

TEST(DpiChange, WithoutAHandlerAWindowTakesTheSuggestedRectangle) {
  platform::Window window({"tavik-test", false, true});
  window.Resize(200, 100);
  window.Move(40, 30);
  const Rect suggested = Scaled(window.Bounds(), 1.5, 60, 50);
  SendDpiChange(window, 144, suggested);
  EXPECT_EQ(window.Bounds(), suggested);
  EXPECT_EQ(window.Dpi(), 144);
}

TEST(DpiChange, AHandlerHearsTheDpiAndTheRectangleAndDecides) {
  platform::Window window({"tavik-test", false, false});
  window.Resize(95, 95);
  window.Move(40, 30);
  int heardDpi = 0;
  Rect heard{};
  window.onDpiChanged = [&](int dpi, const Rect& suggested) {
    heardDpi = dpi;
    heard = suggested;
  };
  SendDpiChange(window, 192, Rect{100, 80, 290, 270});
  EXPECT_EQ(heardDpi, 192);
  EXPECT_EQ(heard, (Rect{100, 80, 290, 270}));
  // The handler only recorded its arguments, so the window stays at (40, 30) with its 95 by 95
  // pixels, although it now reports the new dpi.
  EXPECT_EQ(window.Bounds(), (Rect{40, 30, 135, 125}));
  EXPECT_EQ(window.Dpi(), 192);
}

TEST(DpiChange, TheControlsFontsAreMadeAgainAndTheOldOnesReleased) {
  platform::Window window({"tavik-test", false, true});
  window.Resize(300, 200);
  platform::Button button(window, Rect{10, 10, 110, 35}, "OK", true);
  platform::Label label(window, Rect{10, 50, 200, 70}, platform::LabelStyle{});
  platform::LabelStyle own;
  // A font of the label's own, given in points, which has to grow with the resolution just as the
  // inherited ones do.
  own.font = platform::FontSpec{"Tahoma", 12, false, false, false, false};
  platform::Label points(window, Rect{10, 80, 200, 120}, own);
  const int screenDpi = window.Dpi();
  const int buttonBefore = FontHeight(NativeHandle(button));
  const int labelBefore = FontHeight(NativeHandle(label));
  const int pointsBefore = FontHeight(NativeHandle(points));
  ASSERT_GT(buttonBefore, 0);
  // Taken once the controls have their fonts, so a font made anew without releasing the old one
  // raises the count.
  const long gdiBefore = platform::win32::LiveGdiObjects();
  SendDpiChange(window, screenDpi * 2, Scaled(window.Bounds(), 2, 0, 0));
  // Twice the resolution, twice the pixels (within a pixel of the system's rounding).
  EXPECT_NEAR(FontHeight(NativeHandle(button)), 2 * buttonBefore, 1);
  EXPECT_NEAR(FontHeight(NativeHandle(label)), 2 * labelBefore, 1);
  EXPECT_NEAR(FontHeight(NativeHandle(points)), 2 * pointsBefore, 1);
  EXPECT_EQ(platform::win32::LiveGdiObjects(), gdiBefore);
  // Suggests the present bounds, so only the resolution goes back. The heights must then match
  // exactly, with no drift from having been doubled.
  SendDpiChange(window, screenDpi, window.Bounds());
  EXPECT_EQ(FontHeight(NativeHandle(button)), buttonBefore);
  EXPECT_EQ(FontHeight(NativeHandle(points)), pointsBefore);
  EXPECT_EQ(platform::win32::LiveGdiObjects(), gdiBefore);
}

class FormsOnWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.settings = tavik::LoadSettings(
        tavik::SettingsSource{[](const std::string&) { return std::string(); }, false},
        platform::GetScreenInfo(), platform::VirtualScreen(), 8);
    app_.MemClnSZList = {8, 16, 24, 32, 40, 48, 56, 64, 72, 80};
    gauge_ = std::make_unique<tavik::FrmMain>(app_);
    gauge_->PrepareBuild();
    gauge_->CreateForm();
  }
  // Declared before the gauge, which is built from it, and so destroyed after it.
  tavik::AppState app_;
  std::unique_ptr<tavik::FrmMain> gauge_;
};

TEST_F(FormsOnWin32, TheOptionsDialogLaysItsTwipsOutAgainAt144Dpi) {
  tavik::FrmOption dialog(app_, *gauge_);
  dialog.Load();
  dialog.Show();
  win32test::PumpFor(50);
  platform::Window& w = dialog.window();
  const int before = FontHeight(NativeHandle(*dialog.CmdOK));
  const int dpiBefore = w.Dpi();
  // The factor follows from the present resolution: from 96 dpi it is 1.5.
  const Rect suggested = Scaled(w.Bounds(), 144.0 / dpiBefore, 20, 10);
  SendDpiChange(w, 144, suggested);
  win32test::PumpFor(50);
  EXPECT_EQ(w.Bounds(), suggested);
  const auto at = [](double left, double top, double width, double height) {
    // An inch is 1440 twips, so at 144 dpi a pixel is 10 of them: a left of 1260 lands on pixel
    // 126, where 96 dpi would put it on 84.
    return platform::TwipsRect(left, top, width, height, 10);  // twips per pixel at 144 dpi
  };
  EXPECT_EQ(ChildRect(NativeHandle(*dialog.TxtFormSize)), at(1260, 240, 855, 270));
  EXPECT_EQ(ChildRect(NativeHandle(*dialog.LblColor[0])), at(1260, 960, 855, 255));
  EXPECT_EQ(ChildRect(NativeHandle(*dialog.cmdColor[1])), at(2280, 1320, 1335, 305));
  EXPECT_EQ(ChildRect(NativeHandle(*dialog.ChkGraduation)), at(2760, 240, 1095, 255));
  EXPECT_EQ(ChildRect(NativeHandle(*dialog.CmdOK)), at(960, 3600, 855, 375));
  EXPECT_EQ(ChildRect(NativeHandle(*dialog.FraMemCl)), at(4080, 120, 3015, 2175));
  EXPECT_EQ(ChildRect(NativeHandle(*dialog.UpDown0Pin)), at(6360, 2595, 240, 255));
  // The list's closed box; its window reaches down over the dropped list.
  const Rect list = ChildRect(NativeHandle(*dialog.CboIntTim));
  const Rect listTwips = at(1260, 3120, 1695, 300);
  EXPECT_EQ(list.left, listTwips.left);
  EXPECT_EQ(list.top, listTwips.top);
  // The height is left out, since the window's rectangle includes the room for the dropped list.
  EXPECT_EQ(list.Width(), listTwips.Width());
  EXPECT_NEAR(FontHeight(NativeHandle(*dialog.CmdOK)), before * 144.0 / dpiBefore, 1);
}

TEST_F(FormsOnWin32, TheGaugeKeepsItsPixelSizeAndTakesOnlyTheCorner) {
  platform::Window& gauge = gauge_->window();
  const Rect before = gauge.Bounds();
  ASSERT_EQ(before.Width(), app_.settings.Size);
  const tavik::Settings settings = app_.settings;
  // Suggests twice the size at a new corner; only (120, 90) may be taken from it.
  SendDpiChange(gauge, 192, Scaled(before, 2, 120, 90));
  win32test::PumpFor(20);
  EXPECT_EQ(gauge.Bounds(), (Rect{120, 90, 120 + before.Width(), 90 + before.Height()}));
  RECT client{};
  GetClientRect(NativeHandle(gauge), &client);
  // The client area is as wide as the whole window, so no frame has come between them.
  EXPECT_EQ(client.right, before.Width());
  EXPECT_EQ(app_.settings.Size, settings.Size);
  // The window has moved, yet the stored position must stay: a change of resolution is not written
  // to the settings as a move.
  EXPECT_EQ(app_.settings.Left, settings.Left);
  EXPECT_EQ(app_.settings.Top, settings.Top);
}

}  // namespace
