// Real GTK windows on the display with openbox: the shape's pixel rule, the access keys'
// form, places and the top-most band as the X server and the window manager have them.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/gtk/native_handle.h"
#include "platform/gtk/window_impl.h"
#include "platform/window.h"
#include "support.h"

namespace {

struct RegionRow {
  std::string name;
  friend void PrintTo(const RegionRow& row, std::ostream* out) { *out << row.name; }
  int width, height;
};

class EllipseRegion : public testing::TestWithParam<RegionRow> {};

// The pixel rule of the in-memory backend's hit test: a pixel belongs to the shape when its
// centre lies in the ellipse.
TEST_P(EllipseRegion, HoldsThePixelsWhoseCentresLieInTheEllipse) {
  const RegionRow& row = GetParam();
  cairo_region_t* region = platform::gtk::EllipseRegion(row.width, row.height);
  const double rx = row.width / 2.0, ry = row.height / 2.0;
  int inside = 0;
  for (int y = -1; y <= row.height; ++y)
    for (int x = -1; x <= row.width; ++x) {
      bool expected = false;
      if (rx > 0 && ry > 0) {
        const double dx = (x + 0.5 - rx) / rx, dy = (y + 0.5 - ry) / ry;
        expected = dx * dx + dy * dy <= 1;
      }
      inside += expected;
      EXPECT_EQ(cairo_region_contains_point(region, x, y) != 0, expected) << x << "," << y;
    }
  if (row.width > 2 && row.height > 2) {
    EXPECT_GT(inside, 0);
    // Roughly the ellipse's area.
    EXPECT_NEAR(inside, M_PI * rx * ry, 2 * (rx + ry));
  }
  cairo_region_destroy(region);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EllipseRegion,
                         testing::ValuesIn(std::vector<RegionRow>{
                             {"gauge_95_plus_one", 96, 96},
                             {"odd", 95, 95},
                             {"wide", 120, 40},
                             {"one_pixel", 1, 1},
                             {"two_by_three", 2, 3},
                             {"empty", 0, 5},
                         }),
                         [](const auto& info) { return info.param.name; });

struct MnemonicRow {
  std::string name, caption, mnemonic;
  friend void PrintTo(const MnemonicRow& row, std::ostream* out) { *out << row.name; }
};

class Mnemonics : public testing::TestWithParam<MnemonicRow> {};

TEST_P(Mnemonics, AreGtksUnderlines) {
  EXPECT_EQ(platform::gtk::Mnemonic(GetParam().caption), GetParam().mnemonic);
}

INSTANTIATE_TEST_SUITE_P(Captions, Mnemonics,
                         testing::ValuesIn(std::vector<MnemonicRow>{
                             {"access_key", "常に手前に表示(&T)", "常に手前に表示(_T)"},
                             {"none", "OK", "OK"},
                             {"doubled_ampersand_is_one", "A&&B", "A&B"},
                             {"underscore_is_literal", "a_b(&C)", "a__b(_C)"},
                             {"trailing_ampersand", "x&", "x_"},
                         }),
                         [](const auto& info) { return info.param.name; });

GdkWindow* Native(const platform::Window& window) {
  return gtk_widget_get_window(platform::gtk::NativeHandle(window));
}

TEST(GtkWindow, AShownFramelessWindowStandsWhereItWasPut) {
  platform::Window window({"tavik-gtk-test", false, false});
  window.Resize(80, 60);
  window.Move(100, 120);
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] {
    GdkWindow* native = Native(window);
    int x = 0, y = 0;
    if (native && gdk_window_is_viewable(native)) gdk_window_get_origin(native, &x, &y);
    return x == 100 && y == 120;
  }));
  // Meanwhile and after the window manager's placing, the place it was put.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(window.Bounds(), (platform::Rect{100, 120, 180, 180})) << i;
    platform::PumpEvents();
    g_usleep(10 * 1000);
  }
  // Moved while shown: where it is asked to go at once, and then where the server has it.
  window.Move(300, 200);
  EXPECT_EQ(window.Bounds().left, 300);
  ASSERT_TRUE(gtk_test::PumpUntil([&] {
    int x = 0, y = 0;
    gdk_window_get_origin(Native(window), &x, &y);
    return x == 300 && y == 200;
  }));
  EXPECT_EQ(window.Bounds(), (platform::Rect{300, 200, 380, 260}));
}

TEST(GtkWindow, AFramedWindowsBoundsHoldTheWindowManagersFrame) {
  platform::Window window({"tavik-gtk-framed", false, true});
  window.Resize(200, 100);
  window.Move(50, 60);
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] {
    GdkWindow* native = Native(window);
    if (!native || !gdk_window_is_viewable(native)) return false;
    GdkRectangle frame;
    gdk_window_get_frame_extents(native, &frame);
    return frame.width > 200 && frame.x == 50 && frame.y == 60;
  }));
  GdkRectangle frame;
  gdk_window_get_frame_extents(Native(window), &frame);
  gtk_test::PumpUntil([&] { return window.Bounds().Width() == frame.width; });
  EXPECT_EQ(window.Bounds(),
            (platform::Rect{frame.x, frame.y, frame.x + frame.width, frame.y + frame.height}));
}

// The window manager's state of the window, read from the X server (GDK leaves "above" out
// of its own window state).
bool HasNetState(GdkWindow* native, const char* state) {
  if (!native) return false;
  Display* display = GDK_WINDOW_XDISPLAY(native);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, GDK_WINDOW_XID(native), XInternAtom(display, "_NET_WM_STATE", False),
                         0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) != Success)
    return false;
  const Atom wanted = XInternAtom(display, state, False);
  bool found = false;
  for (unsigned long i = 0; data && i < count; ++i)
    found = found || reinterpret_cast<Atom*>(data)[i] == wanted;
  if (data) XFree(data);
  return found;
}

TEST(GtkWindow, TopMostIsTheWindowManagersAboveState) {
  platform::Window window({"tavik-gtk-above", false, false});
  window.Resize(40, 40);
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return Native(window) && gdk_window_is_viewable(Native(window)); }));
  const auto above = [&] { return HasNetState(Native(window), "_NET_WM_STATE_ABOVE"); };
  window.SetTopMost(true);
  EXPECT_TRUE(gtk_test::PumpUntil(above));
  window.SetTopMost(false);
  EXPECT_TRUE(gtk_test::PumpUntil([&] { return !above(); }));
}

TEST(GtkWindow, TheGaugeIsOutOfTheTaskBarAndPagerAndUndecorated) {
  platform::Window window({"tavik-gtk-gauge", false, false});
  GtkWindow* top = GTK_WINDOW(platform::gtk::NativeHandle(window));
  EXPECT_TRUE(gtk_window_get_skip_taskbar_hint(top));
  EXPECT_TRUE(gtk_window_get_skip_pager_hint(top));
  EXPECT_FALSE(gtk_window_get_decorated(top));
  platform::Window dialog({"tavik-gtk-dialog", true, true});
  EXPECT_FALSE(gtk_window_get_skip_taskbar_hint(GTK_WINDOW(platform::gtk::NativeHandle(dialog))));
}

// Whether the X server delivers the pointer at (x, y) of the window to it.
bool TakesInputAt(GdkWindow* native, int x, int y) {
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native),
                                          ShapeInput, &count, &ordering);
  bool inside = false;
  for (int i = 0; i < count; ++i)
    inside = inside || (x >= rects[i].x && x < rects[i].x + rects[i].width && y >= rects[i].y &&
                        y < rects[i].y + rects[i].height);
  if (rects) XFree(rects);
  return inside;
}

// The round shape set before the first showing is the X window's input shape once shown:
// the pointer beside the circle goes to what lies below.
TEST(GtkWindow, TheEllipseIsTheInputShapeOnTheServer) {
  platform::Window window({"tavik-gtk-round", false, false});
  window.Resize(60, 60);
  window.Move(200, 200);
  window.SetEllipticRegion(60, 60);
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return Native(window) && gdk_window_is_viewable(Native(window)); }));
  GdkWindow* native = Native(window);
  EXPECT_TRUE(TakesInputAt(native, 30, 30));
  EXPECT_TRUE(TakesInputAt(native, 30, 1));
  for (const auto& [x, y] : {std::pair{0, 0}, {59, 0}, {0, 59}, {59, 59}, {5, 5}})
    EXPECT_FALSE(TakesInputAt(native, x, y)) << x << "," << y;
}

// The gauge has no task-bar entry to bring it back: its Motif hints allow moving and closing
// alone, no minimise (mutter and kwin then offer none; openbox ignores that function).
TEST(GtkWindow, TheGaugeCannotBeMinimised) {
  platform::Window window({"tavik-gtk-gauge", false, false});
  window.Resize(40, 40);
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return Native(window) && gdk_window_is_viewable(Native(window)); }));
  GdkWindow* native = Native(window);
  Display* display = GDK_WINDOW_XDISPLAY(native);
  const Atom hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(display, GDK_WINDOW_XID(native), hints, 0, 5, False, hints, &type,
                               &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr);
  ASSERT_GE(count, 2u);
  const unsigned long flags = reinterpret_cast<unsigned long*>(data)[0];
  const unsigned long functions = reinterpret_cast<unsigned long*>(data)[1];
  XFree(data);
  constexpr unsigned long kFunctions = 1, kAll = 1, kMove = 4, kMinimize = 8, kClose = 32;
  EXPECT_TRUE(flags & kFunctions);
  EXPECT_EQ(functions & (kAll | kMinimize), 0u);
  EXPECT_EQ(functions & (kMove | kClose), kMove | kClose);
}

// A dialog of the program is transient for its gauge: the window manager keeps it above the
// gauge, kept above as that is, and gives it the focus.
TEST(GtkWindow, ADialogBelongsToTheGaugeAndHasTheFocus) {
  platform::Window gauge({"tavik-gtk-gauge", false, false, false, {}, true});
  gauge.Resize(100, 100);
  gauge.Move(100, 100);
  gauge.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return Native(gauge) && gdk_window_is_viewable(Native(gauge)); }));
  platform::Window dialog({"tavik-gtk-dialog", true, true});
  dialog.Resize(200, 100);
  dialog.Move(80, 80);
  dialog.Show();
  GtkWindow* top = GTK_WINDOW(platform::gtk::NativeHandle(dialog));
  EXPECT_EQ(gtk_window_get_transient_for(top), GTK_WINDOW(platform::gtk::NativeHandle(gauge)));
  EXPECT_TRUE(gtk_test::PumpUntil([&] { return gtk_test::Active(GTK_WIDGET(top)); }));
}

// The layout's width holds the system's fixed frame of 3 pixels a side: the client area is
// what lies inside it, whatever frame the window manager draws.
TEST(GtkWindow, TheLayoutsWidthGivesTheClientAreaWhateverTheFrame) {
  platform::Window dialog({"tavik-gtk-dialog", true, true});
  dialog.Resize(300, 120);
  dialog.SetOuterWidth(266);
  dialog.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] {
    GdkWindow* native = Native(dialog);
    return native && gdk_window_is_viewable(native) && gdk_window_get_width(native) == 260;
  }));
  dialog.SetOuterWidth(482);
  EXPECT_TRUE(gtk_test::PumpUntil([&] { return gdk_window_get_width(Native(dialog)) == 476; }));
  EXPECT_EQ(gdk_window_get_height(Native(dialog)), 120);
  // Meanwhile the window manager's frame has been told: it stays around the client area.
  for (int i = 0; i < 20; ++i) {
    platform::PumpEvents();
    g_usleep(10 * 1000);
  }
  EXPECT_EQ(gdk_window_get_width(Native(dialog)), 476);
}

// The icon shows on a frame or in the task bar; a window with neither names none, so that the
// gauge does not load the icon theme.
TEST(GtkWindow, OnlyAWindowWithAFrameOrATaskBarEntryNamesTheIcon) {
  platform::Window gauge({"tavik-gtk-gauge", false, false});
  EXPECT_EQ(gtk_window_get_icon_name(GTK_WINDOW(platform::gtk::NativeHandle(gauge))), nullptr);
  platform::Window dialog({"tavik-gtk-dialog", false, true});
  const gchar* name = gtk_window_get_icon_name(GTK_WINDOW(platform::gtk::NativeHandle(dialog)));
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name, "tavik");
  platform::Window listed({"tavik-gtk-listed", true, false});
  EXPECT_STREQ(gtk_window_get_icon_name(GTK_WINDOW(platform::gtk::NativeHandle(listed))), "tavik");
}

// Each line has its width: another line, another font or the user scale each give their
// own, and the same line in the same font the same again.
TEST(GtkWindow, TheSameLineInTheSameFontMeasuresTheSame) {
  platform::Window window({"tavik-gtk-measure", false, false});
  window.Resize(120, 80);
  platform::Surface& surface = window.surface();
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 12, false, false, false, false}));
  const double wide = surface.TextWidth("100%");
  const double narrow = surface.TextWidth("1%");
  EXPECT_LT(narrow, wide);
  EXPECT_EQ(surface.TextWidth("100%"), wide);
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 24, false, false, false, false}));
  EXPECT_GT(surface.TextWidth("100%"), wide * 1.5);
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 12, false, false, false, false}));
  EXPECT_EQ(surface.TextWidth("100%"), wide);
  surface.SetUserScale(-120, -80, 120, 80);  // two units a pixel
  EXPECT_DOUBLE_EQ(surface.TextWidth("100%"), wide * 2);
}

// Without a pressed button the window manager's move would wait for a release that never
// comes: nothing starts.
TEST(GtkWindow, DragWithoutAPressedButtonReturnsAtOnce) {
  platform::Window window({"tavik-gtk-drag", false, false});
  window.Resize(40, 40);
  window.Move(10, 10);
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] {
    int x = 0, y = 0;
    if (Native(window) && gdk_window_is_viewable(Native(window))) gdk_window_get_origin(Native(window), &x, &y);
    return x == 10 && y == 10;
  }));
  window.BeginSystemMove();
  EXPECT_EQ(window.Bounds().left, 10);
}

}  // namespace

namespace screen {

// The pixel the X server holds for the window, 0x00BBGGRR.
platform::Color ShownPixel(const platform::Window& window, int x, int y) {
  GdkWindow* native = Native(window);
  XImage* image = XGetImage(GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native), x, y, 1, 1,
                            AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return platform::Rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace screen

// A tick's drawing on a shown window is on the screen once the events are dispatched: the
// needle drawn, and the picture put back where it was.
TEST(GtkWindow, ARedrawOfAShownWindowReachesTheScreen) {
  platform::Window window({"tavik-gtk-redraw", false, false});
  window.Resize(60, 60);
  window.Move(900, 650);
  window.SetTopMost(true);
  platform::Surface& surface = window.surface();
  const platform::Color white = platform::Rgb(255, 255, 255), red = platform::Rgb(255, 0, 0);
  surface.SetBackColor(white);
  surface.Circle(30, 30, 10, platform::Rgb(0, 0, 255), platform::CircleFill::Filled);
  surface.StoreAsBackground();
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] {
    return Native(window) && gdk_window_is_viewable(Native(window)) &&
           screen::ShownPixel(window, 5, 5) == white;
  }));
  const platform::Color disc = platform::gtk::ImagePixel(window, 30, 30);
  EXPECT_EQ(screen::ShownPixel(window, 30, 30), disc);
  surface.SetDrawWidth(3);
  surface.Line(5, 45, 55, 45, red);
  ASSERT_EQ(platform::gtk::ImagePixel(window, 30, 45), red);
  EXPECT_TRUE(gtk_test::PumpUntil([&] { return screen::ShownPixel(window, 30, 45) == red; }));
  EXPECT_EQ(screen::ShownPixel(window, 30, 30), disc);
  surface.Clear();
  EXPECT_TRUE(gtk_test::PumpUntil([&] { return screen::ShownPixel(window, 30, 45) == white; }));
  EXPECT_EQ(screen::ShownPixel(window, 30, 30), disc);
}

// The same line drawn again, after others, gives the same pixels: what is kept of its layout
// is that of its own text and font.
TEST(GtkWindow, TheSameLineDrawnAgainHasTheSamePixels) {
  platform::Window window({"tavik-gtk-lines", false, false});
  window.Resize(120, 40);
  platform::Surface& surface = window.surface();
  surface.SetBackColor(platform::Rgb(255, 255, 255));
  surface.SetForeColor(platform::Rgb(0, 0, 0));
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 14, true, false, false, false}));
  surface.StoreAsBackground();
  const auto pixels = [&] {
    std::vector<platform::Color> all;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 120; ++x) all.push_back(platform::gtk::ImagePixel(window, x, y));
    return all;
  };
  const auto draw = [&](const std::string& text) {
    surface.Clear();
    surface.SetCurrentPos(4, 4);
    surface.Print(text);
    return pixels();
  };
  const std::vector<platform::Color> first = draw(" 57%");
  const std::vector<platform::Color> other = draw(" 58%");
  EXPECT_NE(other, first);
  for (const char* text : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}) draw(text);
  EXPECT_EQ(draw(" 57%"), first);
  EXPECT_EQ(draw(" 58%"), other);
  // Another font lays the same text out anew.
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 20, true, false, false, false}));
  EXPECT_NE(draw(" 57%"), first);
  ASSERT_TRUE(surface.SetFont({"ＭＳ ゴシック", 14, true, false, false, false}));
  EXPECT_EQ(draw(" 57%"), first);
}
