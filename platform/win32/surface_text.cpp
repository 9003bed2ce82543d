// The surface's font and text: GDI fonts at the screen's resolution, measured and drawn.
#include <algorithm>
#include <cmath>

#include "platform/win32/surface_impl.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// Logical dots per inch of the screen: fixed for the session of a program that is aware of
// the system's resolution only.
int ScreenDpiY() {
  static const int dpi = [] {
    const win32::ScreenDc screen;
    return screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
  }();
  return dpi;
}

}  // namespace

win32::Font MakeFont(const FontSpec& wanted) {
  if (!CanMakeFont(wanted)) return {};
  const std::wstring face = win32::Widen(wanted.name);
  // A longer face name is cut to LF_FACESIZE - 1 characters by the system.
  // A negative height asks for the character height, as point sizes mean.
  const int height = -static_cast<int>(std::lround(wanted.sizePoints * ScreenDpiY() / 72.0));
  return win32::Font(CreateFontW(height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL,
                                 wanted.italic, wanted.underline, wanted.strikethrough,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

void Surface::Impl::AdoptFont(win32::Font made) {
  // The old font leaves the DC before its owner deletes it.
  fontSelection.reset();
  gdiFont = std::move(made);
  if (gdiFont) fontSelection.emplace(dc.get(), gdiFont.get());
  fontMetrics = TEXTMETRICW{};
  GetTextMetricsW(dc.get(), &fontMetrics);
}

namespace canvas {

bool UseFont(Surface::Impl& image, const FontSpec& font) {
  if (font == image.font && image.gdiFont) return true;
  win32::Font made = MakeFont(font);
  if (!made) return false;
  image.AdoptFont(std::move(made));
  return true;
}

namespace {

SIZE LineExtent(const Surface::Impl& image, std::string_view line) {
  const std::wstring wide = win32::Widen(line);
  SIZE size{0, 0};
  if (!wide.empty())
    GetTextExtentPoint32W(image.dc.get(), wide.data(), static_cast<int>(wide.size()), &size);
  return size;
}

}  // namespace

double LineWidth(const Surface::Impl& image, std::string_view line) {
  return LineExtent(image, line).cx;
}

double LineHeight(const Surface::Impl& image, std::string_view line) {
  // An empty line is still one line high.
  return std::max<LONG>(LineExtent(image, line).cy, image.fontMetrics.tmHeight);
}

void Text(Surface::Impl& image, const Placement& at, const std::string& text) {
  const std::wstring wide = win32::Widen(text);
  if (wide.empty()) return;
  const HDC dc = image.dc.get();
  const int x = ToPixel(at.px);
  const int y = ToPixel(at.py);
  const int length = static_cast<int>(wide.size());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, image.foreColor);
  TextOutW(dc, x, y, wide.data(), length);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, wide.data(), length, &size);
  // Glyphs may reach past their cells (italics, overhangs): a wide character's margin.
  const TEXTMETRICW& metrics = image.fontMetrics;
  const long long across = metrics.tmMaxCharWidth + metrics.tmOverhang + 2LL;
  const long long down = metrics.tmHeight / 2 + 2LL;
  image.Changed(x - across, y - down, x + size.cx + across, y + size.cy + down);
}

}  // namespace canvas

}  // namespace platform
