// The surface's font and text: GDI fonts at the screen's resolution, measured and drawn.
#include <algorithm>
#include <cmath>
#include <cstring>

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

win32::Font MakeFont(const FontSpec& wanted, bool smooth, int dpi) {
  if (!CanMakeFont(wanted)) return {};
  const std::wstring face = win32::Widen(wanted.name);
  // A longer face name is cut to LF_FACESIZE - 1 characters by the system.
  // A negative height asks for the character height, as point sizes mean.
  const int perInch = dpi > 0 ? dpi : ScreenDpiY();
  const int height = -static_cast<int>(std::lround(wanted.sizePoints * perInch / 72.0));
  return win32::Font(CreateFontW(height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL,
                                 wanted.italic, wanted.underline, wanted.strikethrough,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 smooth ? ANTIALIASED_QUALITY : DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

void Surface::Impl::AdoptFont(win32::Font made) {
  // The old font leaves the DCs before its owner deletes it.
  fontSelection.reset();
  gdiFont = std::move(made);
  if (gdiFont) fontSelection.emplace(dc.get(), gdiFont.get());
  fontMetrics = TEXTMETRICW{};
  GetTextMetricsW(dc.get(), &fontMetrics);
}

// GDI makes a font when it is selected, in well under a millisecond: nothing to do ahead.
void PrepareFonts(const std::vector<FontSpec>&) {}

namespace canvas {

bool UseFont(Surface::Impl& image, const FontSpec& font) {
  if (font == image.font && image.gdiFont) return true;
  win32::Font made = MakeFont(font, image.smooth);
  if (!made) return false;
  image.AdoptFont(std::move(made));
  if (image.smooth) image.AdoptMaskFont(font);
  return true;
}

namespace {

// A mask at least that large, with the surface's font; false when none can be made.
bool EnsureMask(Surface::Impl& image, int width, int height) {
  if (!image.maskDc) {
    image.maskDc.emplace();
    if (image.maskFont)
      image.maskFontSelection.emplace(image.maskDc->get(), image.maskFont.get());
  }
  if (image.maskImage && width <= image.maskWidth && height <= image.maskHeight) return true;
  width = std::max(width, image.maskWidth);
  height = std::max(height, image.maskHeight);
  image.maskSelection.reset();
  image.maskImage = CreateImage(image.maskDc->get(), width, height, &image.maskBits);
  image.maskWidth = image.maskImage ? width : 0;
  image.maskHeight = image.maskImage ? height : 0;
  if (!image.maskImage) return false;
  image.maskSelection.emplace(image.maskDc->get(), image.maskImage.get());
  return true;
}

// GDI draws the text white on black into the finer mask, which covers the part of the
// text's reach (left, top)-(right, bottom) that lies on the image; the mask then blends the
// fore colour into the image. Drawn at the image's size, the fonts here (bitmap strikes, a
// font's own table of sizes to smooth) often come out without grey levels.
void SmoothText(Surface::Impl& image, int x, int y, const std::wstring& wide, long long left,
                long long top, long long right, long long bottom) {
  left = std::max<long long>(left, 0);
  top = std::max<long long>(top, 0);
  right = std::min<long long>(right, image.width);
  bottom = std::min<long long>(bottom, image.height);
  if (left >= right || top >= bottom) return;
  const int offsetX = static_cast<int>(x - left), offsetY = static_cast<int>(y - top);
  const int across = static_cast<int>(right - left), down = static_cast<int>(bottom - top);
  for (const Surface::Impl::TextCoverage& kept : image.textsKept)
    if (kept.text == wide && kept.offsetX == offsetX && kept.offsetY == offsetY &&
        kept.width == across && kept.height == down) {
      raster::CompositeCoverage(image.Pixels(), kept.coverage, static_cast<int>(left),
                                static_cast<int>(top), image.foreColor);
      return;
    }
  constexpr int kScale = Surface::Impl::kTextScale;
  const int width = static_cast<int>(right - left) * kScale;
  const int height = static_cast<int>(bottom - top) * kScale;
  if (!image.maskFont || !EnsureMask(image, width, height)) return;
  const HDC mask = image.maskDc->get();
  GdiFlush();
  for (int row = 0; row < height; ++row)
    std::memset(image.maskBits + static_cast<std::size_t>(row) * image.maskWidth, 0,
                static_cast<std::size_t>(width) * sizeof(*image.maskBits));
  SetBkMode(mask, TRANSPARENT);
  SetTextColor(mask, RGB(255, 255, 255));
  TextOutW(mask, static_cast<int>(x - left) * kScale, static_cast<int>(y - top) * kScale,
           wide.data(), static_cast<int>(wide.size()));
  GdiFlush();
  Surface::Impl::TextCoverage kept{wide, offsetX, offsetY, across, down,
                                   raster::CoverageOf(raster::Image{image.maskBits, width,
                                                                    height, image.maskWidth},
                                                      kScale)};
  raster::CompositeCoverage(image.Pixels(), kept.coverage, static_cast<int>(left),
                            static_cast<int>(top), image.foreColor);
  if (image.textsKept.size() >= Surface::Impl::kTextsKept)
    image.textsKept.erase(image.textsKept.begin());
  image.textsKept.push_back(std::move(kept));
}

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
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, wide.data(), length, &size);
  // Glyphs may reach past their cells (italics, overhangs): a wide character's margin.
  const TEXTMETRICW& metrics = image.fontMetrics;
  const long long across = metrics.tmMaxCharWidth + metrics.tmOverhang + 2LL;
  const long long down = metrics.tmHeight / 2 + 2LL;
  const long long left = x - across, top = y - down;
  const long long right = x + size.cx + across, bottom = y + size.cy + down;
  if (image.smooth) {
    // The mask needs only the glyphs' own reach: the cells, an italic's slant, overhangs.
    const long long slant = metrics.tmHeight / 4 + metrics.tmOverhang + 2LL;
    SmoothText(image, x, y, wide, x - slant, y - 2LL, x + size.cx + slant, y + size.cy + 2LL);
  } else {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, image.foreColor);
    TextOutW(dc, x, y, wide.data(), length);
  }
  image.Changed(left, top, right, bottom);
}

}  // namespace canvas

}  // namespace platform
