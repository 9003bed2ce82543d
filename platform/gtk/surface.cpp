// The image behind a window: a cairo image surface drawn anti-aliased, its background
// picture, and the record of what changed for the widget to repaint and the next Clear to
// restore.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <cairo-xlib.h>
#include <gdk/gdkx.h>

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

// An image of the window's device pixels, drawn on in its logical pixels: at a scale of 2
// every logical pixel is two by two of the image's.
cairo_surface_t* NewImage(int width, int height, int scale) {
  if (width <= 0 || height <= 0 || scale <= 0 || width > 1'000'000 / scale ||
      height > 1'000'000 / scale)
    return nullptr;
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * scale, height * scale);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  cairo_surface_set_device_scale(image, scale, scale);
  return image;
}

// The logical size of an image.
int LogicalWidth(cairo_surface_t* image, int scale) {
  return cairo_image_surface_get_width(image) / scale;
}
int LogicalHeight(cairo_surface_t* image, int scale) {
  return cairo_image_surface_get_height(image) / scale;
}

// The area in the image's device pixels.
cairo_rectangle_int_t DeviceArea(const cairo_rectangle_int_t& area, int scale) {
  return {area.x * scale, area.y * scale, area.width * scale, area.height * scale};
}

void Release(cairo_surface_t*& image) {
  if (image) cairo_surface_destroy(image);
  image = nullptr;
}

}  // namespace

Surface::Surface(Impl& impl) : impl_(impl), state_(impl) {}

// The fonts are made at the first text, which comes after GTK's start and the first window:
// by then the warm-up thread has loaded them.
Surface::Impl::Impl() = default;

void Surface::Impl::EnsureContext() {
  if (pango) return;
  gtk::EnsureFontSubstitutes();
  pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(pango, gtk::ScreenDpi());
}

void Surface::Impl::EnsureText() const {
  if (fontDescription) return;
  auto& self = const_cast<Impl&>(*this);
  self.EnsureContext();
  canvas::UseFont(self, font);
}

Surface::Impl::~Impl() {
  if (paintSource) g_source_remove(paintSource);
  Release(image);
  Release(background);
  ForgetLayouts();
  if (pango) g_object_unref(pango);
  if (fontDescription) pango_font_description_free(fontDescription);
  if (fontAttributes) pango_attr_list_unref(fontAttributes);
  if (latinAttributes) pango_attr_list_unref(latinAttributes);
}

void Surface::Impl::Fill(const cairo_rectangle_int_t& area, Color color) {
  if (!image || IsEmpty(area)) return;
  cairo_t* cr = cairo_create(image);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  gtk::SetSourceColor(cr, color);
  cairo_fill(cr);
  cairo_destroy(cr);
}

void Surface::Impl::SetScale(int newScale) {
  newScale = std::max(newScale, 1);
  if (newScale == scale) return;
  scale = newScale;
  // The picture is made anew at the next full redraw; until then the old one stands scaled.
  if (background) {
    cairo_surface_t* old = background;
    background = NewImage(width, height, scale);
    if (background) {
      cairo_t* cr = cairo_create(background);
      cairo_set_source_surface(cr, old, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
    }
    cairo_surface_destroy(old);
  }
  const int w = width, h = height;
  width = height = -1;
  SetSize(w, h);
}

void Surface::Impl::SetSize(int newWidth, int newHeight) {
  newWidth = std::max(newWidth, 0);
  newHeight = std::max(newHeight, 0);
  if (newWidth == width && newHeight == height && (image || newWidth == 0 || newHeight == 0))
    return;
  cairo_surface_t* resized = NewImage(newWidth, newHeight, scale);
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
  // The logical pixel's first device pixel.
  const unsigned char* row =
      cairo_image_surface_get_data(image) + static_cast<std::size_t>(y) * scale *
                                                cairo_image_surface_get_stride(image);
  std::uint32_t pixel;
  std::memcpy(&pixel, row + 4 * static_cast<std::size_t>(x) * scale, sizeof pixel);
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
  Invalidate(area);
}

namespace {

// The image's own pixels sent as they are (one request, nothing to answer) where the window
// takes them so: opaque, 24 bits of xRGB in 32, as the image holds them.
bool PutPixels(const Surface::Impl& image, GdkWindow* native, const cairo_rectangle_int_t& logical) {
  if (!image.image || image.owner->composited) return false;
  if (logical.x < 0 || logical.y < 0 || logical.x + logical.width > image.width ||
      logical.y + logical.height > image.height)
    return false;
  if (gdk_window_get_scale_factor(native) != image.scale) return false;
  const cairo_rectangle_int_t area = DeviceArea(logical, image.scale);
  Visual* visual = GDK_VISUAL_XVISUAL(gdk_window_get_visual(native));
  Display* display = GDK_WINDOW_XDISPLAY(native);
  const int screen = XScreenNumberOfScreen(GDK_SCREEN_XSCREEN(gdk_window_get_screen(native)));
  if (gdk_visual_get_depth(gdk_window_get_visual(native)) != 24 ||
      DefaultDepth(display, screen) != 24 || visual->red_mask != 0xFF0000 ||
      visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF)
    return false;
  cairo_surface_flush(image.image);
  XImage pixels{};
  pixels.width = cairo_image_surface_get_width(image.image);
  pixels.height = cairo_image_surface_get_height(image.image);
  pixels.format = ZPixmap;
  pixels.data = reinterpret_cast<char*>(cairo_image_surface_get_data(image.image));
  const std::uint32_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  pixels.byte_order = first == 1 ? LSBFirst : MSBFirst;  // the machine's own order
  pixels.bitmap_unit = 32;
  pixels.bitmap_bit_order = pixels.byte_order;
  pixels.bitmap_pad = 32;
  pixels.depth = 24;
  pixels.bytes_per_line = cairo_image_surface_get_stride(image.image);
  pixels.bits_per_pixel = 32;
  pixels.red_mask = visual->red_mask;
  pixels.green_mask = visual->green_mask;
  pixels.blue_mask = visual->blue_mask;
  if (!XInitImage(&pixels)) return false;
  XPutImage(display, GDK_WINDOW_XID(native), DefaultGC(display, screen), &pixels, area.x, area.y,
            area.x, area.y, static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
  return true;
}

gboolean PutOnWindow(gpointer data) {
  auto& image = *static_cast<Surface::Impl*>(data);
  image.paintSource = 0;
  const cairo_rectangle_int_t area = image.pendingPaint;
  image.pendingPaint = {0, 0, 0, 0};
  if (!image.widget || IsEmpty(area)) return G_SOURCE_REMOVE;
  if (!image.owner || !image.owner->PaintsDirectly()) {
    gtk_widget_queue_draw_area(image.widget, area.x, area.y, area.width, area.height);
    return G_SOURCE_REMOVE;
  }
  GdkWindow* native = gtk_widget_get_window(image.widget);
  if (PutPixels(image, native, area)) {
    gdk_display_flush(gtk_widget_get_display(image.widget));
    return G_SOURCE_REMOVE;
  }
  // A cairo surface of the X window itself: GDK's own would clip to the window's shape, one
  // rectangle per row of the ellipse, and cost more than the drawing; the server cuts the
  // shape anyway. The X window has the device pixels; the drawing is in logical ones.
  const int scale = gdk_window_get_scale_factor(native);
  cairo_surface_t* target = cairo_xlib_surface_create(
      GDK_WINDOW_XDISPLAY(native), GDK_WINDOW_XID(native),
      GDK_VISUAL_XVISUAL(gdk_window_get_visual(native)), gdk_window_get_width(native) * scale,
      gdk_window_get_height(native) * scale);
  cairo_surface_set_device_scale(target, scale, scale);
  cairo_t* cr = cairo_create(target);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  image.owner->Paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  cairo_surface_destroy(target);
  gdk_display_flush(gtk_widget_get_display(image.widget));
  return G_SOURCE_REMOVE;
}

}  // namespace

void Surface::Impl::Invalidate(const cairo_rectangle_int_t& area) {
  if (!widget || IsEmpty(area)) return;
  if (!owner || !owner->PaintsDirectly()) {
    gtk_widget_queue_draw_area(widget, area.x, area.y, area.width, area.height);
    return;
  }
  Unite(pendingPaint, area);
  // After the handler's other drawing and before GTK's own redraw (G_PRIORITY_HIGH_IDLE + 20).
  if (!paintSource)
    paintSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE + 15, PutOnWindow, this, nullptr);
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
  // The picture is opaque: the back colour shows only where it does not reach.
  const bool covered =
      image.background &&
      area.x + area.width <= LogicalWidth(image.background, image.scale) &&
      area.y + area.height <= LogicalHeight(image.background, image.scale);
  if (!covered) {
    gtk::SetSourceColor(cr, image.backColor);
    cairo_paint(cr);
  }
  if (image.background) {
    cairo_set_source_surface(cr, image.background, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  image.Invalidate(area);
}

void StoreBackground(Surface::Impl& image) {
  DropBackground(image);
  if (!image.image) return;
  image.background = NewImage(image.width, image.height, image.scale);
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
  // Exactly the one logical pixel: no anti-aliasing spreads it.
  cairo_surface_flush(image.image);
  const int scale = image.scale;
  const std::uint32_t pixel =
      ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
  for (int dy = 0; dy < scale; ++dy) {
    unsigned char* row =
        cairo_image_surface_get_data(image.image) +
        static_cast<std::size_t>(y * scale + dy) * cairo_image_surface_get_stride(image.image);
    for (int dx = 0; dx < scale; ++dx)
      std::memcpy(row + 4 * static_cast<std::size_t>(x * scale + dx), &pixel, sizeof pixel);
  }
  cairo_surface_mark_dirty_rectangle(image.image, x * scale, y * scale, scale, scale);
  image.Changed(x, y, x + 1, y + 1);
}

}  // namespace canvas

}  // namespace platform
