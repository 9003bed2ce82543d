// The surface's shapes in GDI. Each notes the pixels it may have reached, for the window to
// repaint and for the next Clear to restore.
#include <algorithm>
#include <cmath>

#include "platform/raster.h"
#include "platform/win32/surface_impl.h"

namespace platform::canvas {

namespace {

// GDI's pixel (i, j) is the point (i, j); the raster's pixel centres lie half a pixel on.
constexpr double kCentre = 0.5;

// A smooth surface's shapes, anti-aliased where GDI puts them today: a filled disc without
// outline spans GDI's pixels [x - r, x + r), an outlined one is centred on pixel (x, y).
void SmoothCircle(Surface::Impl& image, const Placement& at, Color color, CircleFill fill) {
  GdiFlush();  // the raster writes after what GDI drew
  const double r = std::min(at.pr, 1e7);
  if (fill == CircleFill::FillOnly)
    raster::FillDisc(image.Pixels(), at.px, at.py, r, color);
  else
    raster::StrokeCircle(image.Pixels(), at.px + kCentre, at.py + kCentre, r, image.drawWidth,
                         color, fill == CircleFill::Filled);
  const long long reach = static_cast<long long>(r) + image.drawWidth + 2LL;
  const int x = ToPixel(at.px), y = ToPixel(at.py);
  image.Changed(x - reach, y - reach, x + reach + 1, y + reach + 1);
}

void SmoothLine(Surface::Impl& image, const Placement& at, Color color) {
  GdiFlush();
  raster::StrokeLine(image.Pixels(), at.px + kCentre, at.py + kCentre, at.px2 + kCentre,
                     at.py2 + kCentre, image.drawWidth, color);
  const int ax = ToPixel(at.px), ay = ToPixel(at.py);
  const int bx = ToPixel(at.px2), by = ToPixel(at.py2);
  const long long reach = image.drawWidth + 2LL;
  image.Changed(std::min(ax, bx) - reach, std::min(ay, by) - reach,
                std::max(ax, bx) + reach + 1, std::max(ay, by) + reach + 1);
}

}  // namespace

void Circle(Surface::Impl& image, const Placement& at, Color color, CircleFill fill) {
  if (image.smooth) {
    SmoothCircle(image, at, color, fill);
    return;
  }
  const HDC dc = image.dc.get();
  const int x = ToPixel(at.px);
  const int y = ToPixel(at.py);
  const int r = static_cast<int>(std::nearbyint(std::min(at.pr, 1e8)));
  win32::Pen pen;
  if (fill != CircleFill::FillOnly) pen.reset(CreatePen(PS_SOLID, image.drawWidth, color));
  win32::Brush brush;
  if (fill != CircleFill::Outline) brush.reset(CreateSolidBrush(color));
  const win32::SelectGuard penSelected(dc, pen ? static_cast<HGDIOBJ>(pen.get())
                                               : GetStockObject(NULL_PEN));
  const win32::SelectGuard brushSelected(dc, brush ? static_cast<HGDIOBJ>(brush.get())
                                                   : GetStockObject(NULL_BRUSH));
  // One pixel more on the right and bottom: GDI leaves those edges out.
  Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1);
  // A pen straddles the outline; a pixel more for rounding.
  const long long reach = r + 1LL + (pen ? image.drawWidth : 0);
  image.Changed(x - reach, y - reach, x + reach + 1, y + reach + 1);
}

void Line(Surface::Impl& image, const Placement& at, Color color) {
  if (image.smooth) {
    SmoothLine(image, at, color);
    return;
  }
  const HDC dc = image.dc.get();
  const win32::Pen pen(CreatePen(PS_SOLID, image.drawWidth, color));
  if (!pen) return;
  const win32::SelectGuard selected(dc, pen.get());
  const int ax = ToPixel(at.px), ay = ToPixel(at.py);
  const int bx = ToPixel(at.px2), by = ToPixel(at.py2);
  MoveToEx(dc, ax, ay, nullptr);
  LineTo(dc, bx, by);
  // Round ends reach half the pen's width past each end point.
  const long long reach = image.drawWidth + 1LL;
  image.Changed(std::min(ax, bx) - reach, std::min(ay, by) - reach,
                std::max(ax, bx) + reach + 1, std::max(ay, by) + reach + 1);
}

void Pixel(Surface::Impl& image, const Placement& at, Color color) {
  const int px = ToPixel(at.px), py = ToPixel(at.py);
  SetPixelV(image.dc.get(), px, py, color);
  image.Changed(px, py, px + 1LL, py + 1LL);
}

}  // namespace platform::canvas
