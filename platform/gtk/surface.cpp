// The image behind a window: a cairo image surface drawn anti-aliased, its background
// picture, and the record of what changed for the widget to repaint and the next Clear to
// restore.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gtk/window_impl.h"

namespace platform {

namespace {

int ToPixel(double pixels) {
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(pixels, -1e8, 1e8)));
}

bool IsEmpty(const cairo_rectangle_int_t& r) { return r.width <= 0 || r.height <= 0; }

void Unite(cairo_rectangle_int_t& into, const cairo_rectangle_int_t& added) {
  if (IsEmpty(added)) return;
  if (IsEmpty(into)) {
    into = added;
    return;
  }
  const int right = std::max(into.x + into.width, added.x + added.width);
  const int bottom = std::max(into.y + into.height, added.y + added.height);
  into.x = std::min(into.x, added.x);
  into.y = std::min(into.y, added.y);
  into.width = right - into.x;
  into.height = bottom - into.y;
}

cairo_surface_t* NewImage(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  return image;
}

void Release(cairo_surface_t*& image) {
  if (image) cairo_surface_destroy(image);
  image = nullptr;
}

}  // namespace

Surface::Surface(Impl& impl) : impl_(impl), state_(impl) {}

Surface::Impl::Impl() {
  gtk::EnsureFontSubstitutes();
  pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(pango, gtk::ScreenDpi());
  layout = pango_layout_new(pango);
  canvas::UseFont(*this, font);
}

Surface::Impl::~Impl() {
  Release(image);
  Release(background);
  if (layout) g_object_unref(layout);
  if (pango) g_object_unref(pango);
  if (fontDescription) pango_font_description_free(fontDescription);
  if (fontAttributes) pango_attr_list_unref(fontAttributes);
}

void Surface::Impl::Fill(const cairo_rectangle_int_t& area, Color color) {
  if (!image || IsEmpty(area)) return;
  cairo_t* cr = cairo_create(image);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  gtk::SetSourceColor(cr, color);
  cairo_fill(cr);
  cairo_destroy(cr);
}

void Surface::Impl::SetSize(int newWidth, int newHeight) {
  newWidth = std::max(newWidth, 0);
  newHeight = std::max(newHeight, 0);
  if (newWidth == width && newHeight == height && (image || newWidth == 0 || newHeight == 0))
    return;
  cairo_surface_t* resized = NewImage(newWidth, newHeight);
  if (resized) {
    cairo_t* cr = cairo_create(resized);
    gtk::SetSourceColor(cr, backColor);
    cairo_paint(cr);
    if (image) {
      cairo_set_source_surface(cr, image, 0, 0);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
  }
  Release(image);
  image = resized;
  width = image ? newWidth : 0;
  height = image ? newHeight : 0;
  restoreTracked = false;
  ChangedAll();
}

Color Surface::Impl::PixelAt(int x, int y) const {
  if (!image || x < 0 || y < 0 || x >= width || y >= height) return 0;
  cairo_surface_flush(image);
  const unsigned char* row =
      cairo_image_surface_get_data(image) + static_cast<std::size_t>(y) *
                                                cairo_image_surface_get_stride(image);
  std::uint32_t pixel;
  std::memcpy(&pixel, row + 4 * static_cast<std::size_t>(x), sizeof pixel);
  // RGB24 holds 0x00RRGGBB in the machine's order.
  return Rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void Surface::Impl::Changed(double left, double top, double right, double bottom) {
  const int l = static_cast<int>(std::clamp(std::floor(left), 0.0, static_cast<double>(width)));
  const int t = static_cast<int>(std::clamp(std::floor(top), 0.0, static_cast<double>(height)));
  const int r = static_cast<int>(std::clamp(std::ceil(right), 0.0, static_cast<double>(width)));
  const int b = static_cast<int>(std::clamp(std::ceil(bottom), 0.0, static_cast<double>(height)));
  const cairo_rectangle_int_t area{l, t, r - l, b - t};
  if (IsEmpty(area)) return;
  Unite(sinceRestore, area);
  if (widget) gtk_widget_queue_draw_area(widget, area.x, area.y, area.width, area.height);
}

void Surface::Impl::ChangedAll() {
  Unite(sinceRestore, cairo_rectangle_int_t{0, 0, width, height});
  if (widget) gtk_widget_queue_draw(widget);
}

namespace gtk {

GdkRGBA ToRgba(Color color) {
  return GdkRGBA{(color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                 ((color >> 16) & 0xFF) / 255.0, 1.0};
}

void SetSourceColor(cairo_t* cr, Color color) {
  cairo_set_source_rgb(cr, (color & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                       ((color >> 16) & 0xFF) / 255.0);
}

}  // namespace gtk

namespace canvas {

void Erase(Surface::Impl& image) {
  image.Fill({0, 0, image.width, image.height}, image.backColor);
  image.ChangedAll();
}

void Restore(Surface::Impl& image) {
  // Outside what changed since the last restore the image holds the restored picture already.
  const cairo_rectangle_int_t area =
      image.restoreTracked ? image.sinceRestore : cairo_rectangle_int_t{0, 0, image.width, image.height};
  image.sinceRestore = {0, 0, 0, 0};
  image.restoreTracked = image.image != nullptr;
  if (!image.image || IsEmpty(area)) return;
  cairo_t* cr = cairo_create(image.image);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  gtk::SetSourceColor(cr, image.backColor);
  cairo_paint(cr);
  if (image.background) {
    cairo_set_source_surface(cr, image.background, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  if (image.widget)
    gtk_widget_queue_draw_area(image.widget, area.x, area.y, area.width, area.height);
}

void StoreBackground(Surface::Impl& image) {
  DropBackground(image);
  if (!image.image) return;
  image.background = NewImage(image.width, image.height);
  if (!image.background) return;
  cairo_t* cr = cairo_create(image.background);
  cairo_set_source_surface(cr, image.image, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // The picture covers the whole image: the image is its own restored state now.
  image.sinceRestore = {0, 0, 0, 0};
  image.restoreTracked = true;
}

void DropBackground(Surface::Impl& image) {
  Release(image.background);
  image.restoreTracked = false;
}

void Circle(Surface::Impl& image, const Placement& at, Color color, CircleFill fill) {
  if (!image.image) return;
  // The centre of the pixel the point rounds to, as GDI centres its ellipses.
  const double x = ToPixel(at.px) + 0.5, y = ToPixel(at.py) + 0.5;
  const double r = std::min(at.pr, 1e6);
  cairo_t* cr = cairo_create(image.image);
  gtk::SetSourceColor(cr, color);
  if (fill == CircleFill::Outline) {
    cairo_arc(cr, x, y, r, 0, 2 * G_PI);
    cairo_set_line_width(cr, image.drawWidth);
    cairo_stroke(cr);
  } else {
    // Outline and inside in one colour are one disc out to the pen's outer edge. An edge on
    // a pixel boundary would leave its pixels to the rasteriser's rounding, which differs
    // across and down: a quarter pixel inside it keeps the disc round.
    double outer = fill == CircleFill::Filled ? r + image.drawWidth / 2.0 : r;
    if (std::fabs(outer - std::floor(outer) - 0.5) < 1e-9) outer -= 0.25;
    cairo_arc(cr, x, y, std::max(outer, 0.0), 0, 2 * G_PI);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  const double reach = r + 1 + (fill == CircleFill::FillOnly ? 0 : image.drawWidth);
  image.Changed(x - reach, y - reach, x + reach, y + reach);
}

void Line(Surface::Impl& image, const Placement& at, Color color) {
  if (!image.image) return;
  const double ax = ToPixel(at.px) + 0.5, ay = ToPixel(at.py) + 0.5;
  const double bx = ToPixel(at.px2) + 0.5, by = ToPixel(at.py2) + 0.5;
  cairo_t* cr = cairo_create(image.image);
  gtk::SetSourceColor(cr, color);
  cairo_set_line_width(cr, image.drawWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);  // as a GDI pen ends
  cairo_move_to(cr, ax, ay);
  cairo_line_to(cr, bx, by);
  cairo_stroke(cr);
  cairo_destroy(cr);
  const double reach = image.drawWidth + 1.0;
  image.Changed(std::min(ax, bx) - reach, std::min(ay, by) - reach, std::max(ax, bx) + reach,
                std::max(ay, by) + reach);
}

void Pixel(Surface::Impl& image, const Placement& at, Color color) {
  const int x = ToPixel(at.px), y = ToPixel(at.py);
  if (!image.image || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  // Exactly the one pixel: no anti-aliasing spreads it.
  cairo_surface_flush(image.image);
  unsigned char* row = cairo_image_surface_get_data(image.image) +
                       static_cast<std::size_t>(y) * cairo_image_surface_get_stride(image.image);
  const std::uint32_t pixel =
      ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  std::memcpy(row + 4 * static_cast<std::size_t>(x), &pixel, sizeof pixel);
  cairo_surface_mark_dirty_rectangle(image.image, x, y, 1, 1);
  image.Changed(x, y, x + 1, y + 1);
}

}  // namespace canvas

}  // namespace platform
