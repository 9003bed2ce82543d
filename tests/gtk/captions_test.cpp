// The captions of the options dialog (wide) and the About box as GTK lays them out at the
// display's scale and resolution, with the fonts the package installs: each caption's text
// fits what its widget was given, inside the window, and no caption covers another control.
// The same cases run at GDK_SCALE 1 and 2 and at 144 dots per inch (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/state.h"
#include "gauge/frm_main.h"
#include "menu/frm_menu.h"
#include "options/frm_option.h"
#include "platform/gtk/native_handle.h"
#include "support.h"

namespace {

struct Placed {
  GtkWidget* widget;
  GdkRectangle at;  // in the window's client area
  std::string caption;
};

std::string Describe(const Placed& p) {
  return (p.caption.empty() ? std::string(G_OBJECT_TYPE_NAME(p.widget)) : p.caption) + " at " +
         std::to_string(p.at.x) + "," + std::to_string(p.at.y) + " " + std::to_string(p.at.width) +
         "x" + std::to_string(p.at.height);
}

// The caption of a widget that shows one: a drawn label's text, a button's, check box's or
// frame's label.
GtkWidget* CaptionLabel(GtkWidget* widget) {
  if (GTK_IS_FRAME(widget)) return gtk_frame_get_label_widget(GTK_FRAME(widget));
  if (GTK_IS_BUTTON(widget)) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    return child && GTK_IS_LABEL(child) ? child : nullptr;
  }
  return nullptr;
}

std::vector<Placed> Controls(platform::Window& window) {
  GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(platform::gtk::NativeHandle(window)));
  std::vector<Placed> placed;
  GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
  for (GList* child = children; child; child = child->next) {
    auto* widget = static_cast<GtkWidget*>(child->data);
    if (!gtk_widget_get_visible(widget)) continue;
    Placed p{widget, {}, ""};
    gtk_widget_get_allocation(widget, &p.at);
    if (const auto* text = static_cast<const char*>(
            g_object_get_data(G_OBJECT(widget), platform::gtk::kLabelTextKey)))
      p.caption = text;
    else if (GtkWidget* label = CaptionLabel(widget))
      p.caption = gtk_label_get_text(GTK_LABEL(label));
    placed.push_back(p);
  }
  g_list_free(children);
  return placed;
}

// Within the other, give or take the pixel by which the layout's twips round (slack).
bool Inside(const GdkRectangle& inner, const GdkRectangle& outer, int slack = 0) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack &&
         inner.y + inner.height <= outer.y + outer.height + slack;
}

// Overlapping by more than the layout's rounding: the place the layout gives one control
// may end a pixel into the next one's, as the twips round.
bool Covers(const GdkRectangle& a, const GdkRectangle& b, int slack) {
  GdkRectangle common{};
  return gdk_rectangle_intersect(&a, &b, &common) && common.width > slack && common.height > slack;
}

// A drawn label's text, broken as it draws it, within its allocation.
void ExpectDrawnTextFits(const Placed& p) {
  const auto* font = static_cast<const char*>(
      g_object_get_data(G_OBJECT(p.widget), platform::gtk::kLabelFontKey));
  ASSERT_NE(font, nullptr) << Describe(p);
  const int edge = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(p.widget), platform::gtk::kLabelBorderKey));
  PangoLayout* layout = gtk_widget_create_pango_layout(p.widget, p.caption.c_str());
  PangoFontDescription* description = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  // Broken at the line-breaking rules, or between any characters where that takes fewer
  // lines, as the label breaks it.
  pango_layout_set_width(layout, (p.at.width - 2 * edge) * PANGO_SCALE);
  int width = 0, height = 0;
  for (const PangoWrapMode mode : {PANGO_WRAP_WORD_CHAR, PANGO_WRAP_CHAR}) {
    pango_layout_set_wrap(layout, mode);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (height == 0 || h < height) width = w, height = h;
  }
  g_object_unref(layout);
  EXPECT_LE(width + 2 * edge, p.at.width) << Describe(p);
  EXPECT_LE(height + 2 * edge, p.at.height) << Describe(p);
}

// A widget's own label: given at least what it asks for at its width, inside its widget.
void ExpectLabelFits(const Placed& p, GtkWidget* label) {
  GdkRectangle at{};
  gtk_widget_get_allocation(label, &at);
  int least = 0, natural = 0;
  gtk_widget_get_preferred_width(label, &least, &natural);
  EXPECT_LE(least, at.width) << Describe(p);
  gtk_widget_get_preferred_height_for_width(label, at.width, &least, &natural);
  EXPECT_LE(least, at.height) << Describe(p);
  // A button's label is allocated in the window's coordinates, as the button itself.
  EXPECT_TRUE(Inside(at, p.at)) << Describe(p) << ": its label at " << at.x << "," << at.y << " "
                                << at.width << "x" << at.height;
}

// The screen's resolution the run asks for (TAVIK_TEST_SCREEN_DPI), set where GTK sets the one
// X resources' Xft.dpi gives, before the program first reads it: the display is shared with
// other tests, and its resources are theirs too.
void UseAskedResolution() {
  const char* asked = g_getenv("TAVIK_TEST_SCREEN_DPI");
  if (!asked) return;
  static const bool set = [asked] {
    gtk_init(nullptr, nullptr);
    gdk_screen_set_resolution(gdk_screen_get_default(), g_ascii_strtod(asked, nullptr));
    return true;
  }();
  (void)set;
}

void ExpectCaptionsFit(platform::Window& window) {
  GtkWidget* top = platform::gtk::NativeHandle(window);
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return gtk_widget_get_mapped(top); }));
  // Until the layout has settled: two passes alike.
  std::vector<Placed> controls;
  ASSERT_TRUE(gtk_test::PumpUntil([&] {
    const std::vector<Placed> now = Controls(window);
    const bool same = now.size() == controls.size() &&
                      std::equal(now.begin(), now.end(), controls.begin(), [](auto& a, auto& b) {
                        return gdk_rectangle_equal(&a.at, &b.at);
                      });
    controls = now;
    return same;
  }));
  GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(top));
  const GdkRectangle client{0, 0, gtk_widget_get_allocated_width(fixed),
                            gtk_widget_get_allocated_height(fixed)};
  // A pixel at 96 dots per inch, rounded up to the screen's pixels.
  const int slack = (window.Dpi() + 95) / 96;
  std::printf("       %d dots per inch, client %dx%d\n", window.Dpi(), client.width, client.height);
  int captions = 0;
  for (const Placed& p : controls) {
    if (p.caption.empty()) continue;
    ++captions;
    EXPECT_TRUE(Inside(p.at, client, slack))
        << Describe(p) << " in " << client.width << "x" << client.height;
    if (GtkWidget* label = CaptionLabel(p.widget))
      ExpectLabelFits(p, label);
    else
      ExpectDrawnTextFits(p);
    // A caption covers no other control; a frame holds its own.
    for (const Placed& other : controls) {
      if (&other == &p || Inside(other.at, p.at) || Inside(p.at, other.at)) continue;
      EXPECT_FALSE(Covers(p.at, other.at, slack)) << Describe(p) << " covers " << Describe(other);
    }
  }
  EXPECT_GT(captions, 0);
}

TEST(CaptionRoom, OfTheOptionsDialogFitAndCoverNoControl) {
  UseAskedResolution();
  tavik::AppState app;
  tavik::FrmMain gauge(app);
  tavik::FrmOption options(app, gauge);
  options.Load();
  options.ChkOptEx->SetValue(1);
  options.OptExClick();  // the wide dialog: both panes
  options.Show();
  ExpectCaptionsFit(options.window());
}

TEST(CaptionRoom, OfTheAboutBoxFitAndCoverNoControl) {
  UseAskedResolution();
  tavik::AppState app;
  tavik::FrmMain gauge(app);
  tavik::FrmMenu menu(app, gauge);
  menu.Load();
  menu.RunCommand(tavik::FrmMenu::mnuAbout);
  ExpectCaptionsFit(menu.window());
}

}  // namespace
