// The surface's font and text: GDI fonts at the screen's resolution, measured and drawn.
#include <algorithm>
#include <cmath>

#include "platform/win32/surface_impl.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

// The widest line and the height of all lines, in pixels; "\r" is not measured.
SIZE Extent(const Surface::Impl& impl, const std::wstring& text) {
  const HDC dc = impl.dc.get();
  SIZE extent{0, 0};
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(L'\n', start), text.size());
    std::wstring line = text.substr(start, end - start);
    line.erase(std::remove(line.begin(), line.end(), L'\r'), line.end());
    SIZE size{0, 0};
    if (!line.empty())
      GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &size);
    extent.cx = std::max(extent.cx, size.cx);
    // An empty line is still one line high.
    extent.cy += std::max<LONG>(size.cy, impl.fontMetrics.tmHeight);
    if (end == text.size()) break;
    start = end + 1;
  }
  return extent;
}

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
  if (wanted.name.empty() || !(wanted.sizePoints > 0) || wanted.sizePoints > 2048) return {};
  const std::wstring face = win32::Widen(wanted.name);
  // A longer face name is cut to LF_FACESIZE - 1 characters by the system.
  // A negative height asks for the character height, as point sizes mean.
  const int height = -static_cast<int>(std::lround(wanted.sizePoints * ScreenDpiY() / 72.0));
  return win32::Font(CreateFontW(height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL,
                                 wanted.italic, wanted.underline, wanted.strikethrough,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

void Surface::Impl::UseFont(win32::Font made) {
  // The old font leaves the DC before its owner deletes it.
  fontSelection.reset();
  font = std::move(made);
  if (font) fontSelection.emplace(dc.get(), font.get());
  fontMetrics = TEXTMETRICW{};
  GetTextMetricsW(dc.get(), &fontMetrics);
}

bool Surface::SetFont(const FontSpec& font) {
  if (font == impl_.fontSpec && impl_.font) return true;
  win32::Font made = MakeFont(font);
  if (!made) return false;
  impl_.UseFont(std::move(made));
  impl_.fontSpec = font;
  return true;
}

const FontSpec& Surface::Font() const { return impl_.fontSpec; }

double Surface::TextWidth(const std::string& text) const {
  const double perUnit = impl_.UnitsX();
  return perUnit == 0 ? 0 : Extent(impl_, win32::Widen(text)).cx / perUnit;
}

double Surface::TextHeight(const std::string& text) const {
  const double perUnit = impl_.UnitsY();
  return perUnit == 0 ? 0 : Extent(impl_, win32::Widen(text)).cy / perUnit;
}

void Surface::Print(const std::string& text) {
  const std::wstring wide = win32::Widen(text);
  if (wide.empty()) return;
  const HDC dc = impl_.dc.get();
  const int x = impl_.ToPixelX(impl_.currentX);
  const int y = impl_.ToPixelY(impl_.currentY);
  const int length = static_cast<int>(wide.size());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, impl_.foreColor);
  TextOutW(dc, x, y, wide.data(), length);
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, wide.data(), length, &size);
  // Glyphs may reach past their cells (italics, overhangs): a wide character's margin.
  const TEXTMETRICW& metrics = impl_.fontMetrics;
  const long long across = metrics.tmMaxCharWidth + metrics.tmOverhang + 2LL;
  const long long down = metrics.tmHeight / 2 + 2LL;
  impl_.Changed(x - across, y - down, x + size.cx + across, y + size.cy + down);
}

}  // namespace platform
