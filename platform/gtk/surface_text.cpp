// The surface's fonts and text through Pango: a face fontconfig cannot find is substituted
// (a Japanese Gothic face for the Japanese names), measured and drawn at the screen's dpi.
#include <algorithm>
#include <cmath>

#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"

namespace platform {

namespace gtk {

double ScreenDpi() {
  static const double dpi = [] {
    EnsureToolkit();
    GdkScreen* screen = gdk_screen_get_default();
    const double resolution = screen ? gdk_screen_get_resolution(screen) : -1;
    return resolution > 0 ? resolution : 96.0;
  }();
  return dpi;
}

PangoFontDescription* DescriptionOf(const FontSpec& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.name.c_str());
  pango_font_description_set_size(description,
                                  static_cast<gint>(std::lround(font.sizePoints * PANGO_SCALE)));
  pango_font_description_set_weight(description,
                                    font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description,
                                   font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return description;
}

PangoAttrList* AttributesOf(const FontSpec& font) {
  PangoAttrList* attributes = pango_attr_list_new();
  if (font.underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.strikethrough) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
  return attributes;
}

PangoAttrList* LatinAttributesOf(const FontSpec& font) {
  PangoAttrList* attributes = AttributesOf(font);
  pango_attr_list_insert(attributes, pango_attr_language_new(pango_language_from_string("en")));
  return attributes;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int LineHeightOf(PangoContext* context, const PangoFontDescription* description) {
  PangoFont* font = pango_context_load_font(context, description);
  if (!font) return -1;
  // Not the context's language: its sample text for a Japanese desktop is shaped in the face
  // and brings some 1.7 MB of its glyphs into memory for this one figure.
  PangoFontMetrics* metrics = pango_font_get_metrics(font, pango_language_from_string("en"));
  g_object_unref(font);
  if (!metrics) return -1;
  const int height =
      pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
  pango_font_metrics_unref(metrics);
  return height;
}

}  // namespace gtk

namespace canvas {

bool UseFont(Surface::Impl& image, const FontSpec& font) {
  if (font == image.font && image.fontDescription) return true;
  image.EnsureContext();
  PangoFontDescription* description = gtk::DescriptionOf(font);
  // The height of the face fontconfig gives for it; every line is that high.
  const int height = gtk::LineHeightOf(image.pango, description);
  if (height < 0) {
    pango_font_description_free(description);
    return false;
  }
  if (image.fontDescription) pango_font_description_free(image.fontDescription);
  if (image.fontAttributes) pango_attr_list_unref(image.fontAttributes);
  if (image.latinAttributes) pango_attr_list_unref(image.latinAttributes);
  image.fontDescription = description;
  image.fontAttributes = gtk::AttributesOf(font);
  image.latinAttributes = gtk::LatinAttributesOf(font);
  image.lineHeight = static_cast<int>(std::ceil(static_cast<double>(height) / PANGO_SCALE));
  image.ForgetLayouts();
  return true;
}

double LineWidth(const Surface::Impl& image, std::string_view line) {
  if (line.empty()) return 0;
  image.EnsureText();
  PangoRectangle logical;
  pango_layout_get_extents(image.LayoutOf(line), nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

double LineHeight(const Surface::Impl& image, std::string_view) {
  image.EnsureText();
  return image.lineHeight;
}

void Text(Surface::Impl& image, const Placement& at, const std::string& text) {
  if (text.empty() || !image.image) return;
  image.EnsureText();
  const int x = static_cast<int>(std::nearbyint(std::clamp(at.px, -1e8, 1e8)));
  const int y = static_cast<int>(std::nearbyint(std::clamp(at.py, -1e8, 1e8)));
  cairo_t* cr = cairo_create(image.image);
  gtk::SetSourceColor(cr, image.foreColor);
  cairo_move_to(cr, x, y);
  // Every image surface, drawn untransformed, gives the context the same options: updated
  // again, it would only mark itself changed and have every layout shaped anew.
  if (!image.contextFromImage) pango_cairo_update_context(cr, image.pango);
  image.contextFromImage = true;
  PangoLayout* layout = image.LayoutOf(text);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  const int left = std::min(ink.x, logical.x), top = std::min(ink.y, logical.y);
  const int right = std::max(ink.x + ink.width, logical.x + logical.width);
  const int bottom = std::max(ink.y + ink.height, logical.y + logical.height);
  // A pixel more each way for the anti-aliased edge.
  image.Changed(x + left - 2.0, y + top - 2.0, x + right + 2.0, y + bottom + 2.0);
}

}  // namespace canvas

namespace {
constexpr std::size_t kLaidOutLines = 8;
}

PangoLayout* Surface::Impl::LayoutOf(std::string_view line) const {
  const auto found = std::find_if(laidOut.begin(), laidOut.end(),
                                  [line](const LaidOut& entry) { return entry.text == line; });
  if (found != laidOut.end()) {
    std::rotate(laidOut.begin(), found, found + 1);
    return laidOut.front().layout;
  }
  if (laidOut.size() >= kLaidOutLines) {
    g_object_unref(laidOut.back().layout);
    laidOut.pop_back();
  }
  PangoLayout* layout = pango_layout_new(pango);
  pango_layout_set_font_description(layout, fontDescription);
  pango_layout_set_attributes(layout, gtk::IsAscii(line) ? latinAttributes : fontAttributes);
  pango_layout_set_text(layout, line.data(), static_cast<int>(line.size()));
  laidOut.insert(laidOut.begin(), LaidOut{std::string(line), layout});
  return layout;
}

void Surface::Impl::ForgetLayouts() {
  for (const LaidOut& entry : laidOut) g_object_unref(entry.layout);
  laidOut.clear();
}

}  // namespace platform
