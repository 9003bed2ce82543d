// The tip: a GTK_WINDOW_POPUP window (the window manager neither frames nor focuses it, and
// it stays above) drawing its lines in the dialog font; a tab's right part is right-aligned.
#include "platform/tip_window.h"

#include <algorithm>
#include <vector>

#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"
#include "platform/hover.h"

namespace platform {

namespace {

// A margin around the text and the blank between a line's two parts.
constexpr int kMargin = 3;
constexpr int kColumnGap = 12;
constexpr Color kTipBack = Rgb(255, 255, 225);
constexpr Color kTipInk = Rgb(0, 0, 0);
// GTK's pixels are of 96 per inch; a higher resolution comes as a device scale (GDK_SCALE).
constexpr int kPixelsPerInch = 96;

// One line of the tip, cut at its first tab. split tells "a" plus a tab, which has an empty right
// part, from plain "a", which has none.
struct TipLine {
  std::string left, right;
  bool split = false;
};

// An empty text gives one empty line, and a newline at the end adds an empty line after it, so the
// result is never empty.
std::vector<TipLine> LinesOf(const std::string& text) {
  std::vector<TipLine> lines;
  std::size_t start = 0;
  // With <=, "ab" ends after one pass (end 2, start 3), while "ab\n" has start 3 equal to its size
  // and gets its last, empty line.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    TipLine tip;
    if (tab == std::string::npos) {
      tip.left = line;
    } else {
      tip.left = line.substr(0, tab);
      // Later tabs stay in the right part.
      tip.right = line.substr(tab + 1);
      tip.split = true;
    }
    lines.push_back(tip);
    start = end + 1;
  }
  return lines;
}

}  // namespace

struct TipWindow::Impl {
  std::string text;
  std::optional<TipPlot> plot;
  Rect bounds;
  GtkWidget* window = nullptr;
  PangoLayout* layout = nullptr;
  int lineHeight = 0;

  Impl() {
    if (!gtk::EnsureToolkit()) return;
    gtk::EnsureFontSubstitutes();
    window = gtk_window_new(GTK_WINDOW_POPUP);
    // GTK holds the first reference to a top-level window; this one keeps the pointer valid until
    // the destructor lets go of it.
    g_object_ref(window);
    gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_TOOLTIP);
    gtk_window_set_accept_focus(GTK_WINDOW(window), FALSE);
    gtk_widget_set_app_paintable(window, TRUE);
    g_signal_connect(window, "draw", G_CALLBACK(Draw), this);
    layout = gtk_widget_create_pango_layout(window, nullptr);
    PangoFontDescription* description = gtk::DescriptionOf(DefaultFont());
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    const int height = gtk::LineHeightOf(pango_layout_get_context(layout),
                                         pango_layout_get_font_description(layout));
    // Pango units rounded up to whole pixels: 15000 units give (15000 + 1023) / 1024 = 15. A
    // failed measurement, -1, counts as 0.
    lineHeight = (std::max(height, 0) + PANGO_SCALE - 1) / PANGO_SCALE;
  }

  ~Impl() {
    if (layout) g_object_unref(layout);
    if (!window) return;
    // Draw holds a bare pointer to this object, so it is disconnected before the window is taken
    // down.
    g_signal_handlers_disconnect_by_data(window, this);
    gtk_widget_destroy(window);
    g_object_unref(window);
  }

  // Measures through the one layout that Draw also paints with, and leaves its text there: a
  // caller that draws next must set its own text again.
  int WidthOf(const std::string& line) const {
    if (line.empty()) return 0;
    pango_layout_set_text(layout, line.c_str(), -1);
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    return width;
  }

  int PlotBand() const { return plot ? plot->height + 2 * TipPlotGap(kPixelsPerInch) : 0; }

  // Drawn by the program's edge coverage into an image of the window's device pixels, as on
  // the other systems, then painted in.
  void DrawPlot(GtkWidget* widget, cairo_t* cr, int left, int top) const {
    const int scale = std::max(gtk_widget_get_scale_factor(widget), 1);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, plot->width * scale,
                                                        plot->height * scale);
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
      cairo_surface_flush(image);
      const int stride = cairo_image_surface_get_stride(image) / 4;
      auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image));
      DrawTipPlot({pixels, stride, plot->height * scale}, *plot, scale, kTipInk, kTipBack);
      cairo_surface_mark_dirty(image);
      cairo_surface_set_device_scale(image, scale, scale);
      cairo_set_source_surface(cr, image, left, top);
      cairo_paint(cr);
    }
    cairo_surface_destroy(image);
  }

  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    gtk::SetSourceColor(cr, kTipBack);
    cairo_paint(cr);
    gtk::SetSourceColor(cr, kTipInk);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
    cairo_stroke(cr);
    int y = kMargin;
    const std::vector<TipLine> lines = LinesOf(impl->text);
    const std::size_t plotAt =
        impl->plot ? std::min<std::size_t>(impl->plot->afterLine, lines.size()) : lines.size() + 1;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
      if (i == plotAt) {
        impl->DrawPlot(widget, cr, kMargin, y + TipPlotGap(kPixelsPerInch));
        y += impl->PlotBand();
      }
      if (i == lines.size()) break;
      const TipLine& line = lines[i];
      gtk::SetSourceColor(cr, kTipInk);
      cairo_move_to(cr, kMargin, y);
      pango_layout_set_text(impl->layout, line.left.c_str(), -1);
      pango_cairo_show_layout(cr, impl->layout);
      if (line.split) {
        cairo_move_to(cr, width - kMargin - impl->WidthOf(line.right), y);
        pango_layout_set_text(impl->layout, line.right.c_str(), -1);
        pango_cairo_show_layout(cr, impl->layout);
      }
      y += impl->lineHeight;
    }
    return TRUE;
  }
};

namespace {

// Sizes the window to the text and the plot and has it drawn again.
void LayOut(TipWindow::Impl& tip) {
  const std::string& text = tip.text;
  int whole = tip.plot ? tip.plot->width : 0, left = 0, right = 0;
  const std::vector<TipLine> lines = LinesOf(text);
  for (const TipLine& line : lines) {
    if (!tip.layout) break;
    if (line.split) {
      left = std::max(left, tip.WidthOf(line.left));
      right = std::max(right, tip.WidthOf(line.right));
    } else {
      whole = std::max(whole, tip.WidthOf(line.left));
    }
  }
  const int columns = right > 0 ? left + kColumnGap + right : left;
  const int width = std::max(whole, columns) + 2 * kMargin;
  const int height = static_cast<int>(lines.size()) * std::max(tip.lineHeight, 1) +
                     tip.PlotBand() + 2 * kMargin;
  tip.bounds.right = tip.bounds.left + width;
  tip.bounds.bottom = tip.bounds.top + height;
  if (tip.window) {
    // The whole text is the window's title, for whoever reads windows (tests).
    gtk_window_set_title(GTK_WINDOW(tip.window), tip.text.c_str());
    gtk_widget_set_size_request(tip.window, width, height);
    gtk_window_resize(GTK_WINDOW(tip.window), width, height);
    gtk_widget_queue_draw(tip.window);
  }
}

}  // namespace

TipWindow::TipWindow() : impl_(std::make_unique<Impl>()) {}
TipWindow::~TipWindow() = default;

void TipWindow::SetText(const std::string& text) {
  impl_->text = text;
  LayOut(*impl_);
}

void TipWindow::SetPlot(std::optional<TipPlot> plot) {
  if (plot == impl_->plot) return;
  impl_->plot = std::move(plot);
  LayOut(*impl_);
}

const std::optional<TipPlot>& TipWindow::Plot() const { return impl_->plot; }

int TipWindow::PixelsPerInch() const { return kPixelsPerInch; }

std::string TipWindow::Text() const { return impl_->text; }

void TipWindow::Move(int left, int top) {
  Rect& bounds = impl_->bounds;
  // The new Rect is built from the old width and height before it replaces them.
  bounds = Rect{left, top, left + bounds.Width(), top + bounds.Height()};
  if (impl_->window) gtk_window_move(GTK_WINDOW(impl_->window), left, top);
}

Rect TipWindow::Bounds() const { return impl_->bounds; }

void TipWindow::Show() {
  if (impl_->window) gtk_widget_show(impl_->window);
}

void TipWindow::Hide() {
  if (impl_->window) gtk_widget_hide(impl_->window);
}

bool TipWindow::Visible() const { return impl_->window && gtk_widget_get_visible(impl_->window); }

// The desktop's tooltip delay; GTK no longer lets it be set, so its own default.
int HoverTimeMilliseconds() { return 500; }
int HoverSlackPixels() { return 2; }

}  // namespace platform
