// The surface's scale, colours and shapes. Each shape notes the pixels it may have reached,
// for the window to repaint and for the next Clear to restore.
#include <algorithm>
#include <cmath>

#include "platform/win32/surface_impl.h"

namespace platform {

void Surface::SetPixelScale() { impl_.userScale = false; }

void Surface::SetUserScale(double x1, double y1, double x2, double y2) {
  impl_.userScale = true;
  impl_.scaleX1 = x1;
  impl_.scaleY1 = y1;
  impl_.scaleX2 = x2;
  impl_.scaleY2 = y2;
}

int Surface::ScaleWidthPixels() const { return impl_.width; }
int Surface::ScaleHeightPixels() const { return impl_.height; }

void Surface::SetBackColor(Color color) {
  impl_.backColor = color & 0xFFFFFF;
  impl_.EraseTo(impl_.backColor);
}

Color Surface::BackColor() const { return impl_.backColor; }
void Surface::SetForeColor(Color color) { impl_.foreColor = color & 0xFFFFFF; }
Color Surface::ForeColor() const { return impl_.foreColor; }
void Surface::SetDrawWidth(int pixels) { impl_.drawWidth = std::max(pixels, 1); }

void Surface::SetCurrentPos(double x, double y) {
  impl_.currentX = x;
  impl_.currentY = y;
}

void Surface::Circle(double cx, double cy, double radius, Color color, CircleFill fill) {
  const HDC dc = impl_.dc.get();
  const int x = impl_.ToPixelX(cx);
  const int y = impl_.ToPixelY(cy);
  const double pixels = std::fabs(radius) * impl_.UnitsX();
  const int r = static_cast<int>(std::nearbyint(std::min(pixels, 1e8)));
  win32::Pen pen;
  if (fill != CircleFill::FillOnly)
    pen.reset(CreatePen(PS_SOLID, impl_.drawWidth, color & 0xFFFFFF));
  win32::Brush brush;
  if (fill != CircleFill::Outline) brush.reset(CreateSolidBrush(color & 0xFFFFFF));
  const win32::SelectGuard penSelected(dc, pen ? static_cast<HGDIOBJ>(pen.get())
                                               : GetStockObject(NULL_PEN));
  const win32::SelectGuard brushSelected(dc, brush ? static_cast<HGDIOBJ>(brush.get())
                                                   : GetStockObject(NULL_BRUSH));
  // One pixel more on the right and bottom: GDI leaves those edges out.
  Ellipse(dc, x - r, y - r, x + r + 1, y + r + 1);
  // A pen straddles the outline; a pixel more for rounding.
  const long long reach = r + 1LL + (pen ? impl_.drawWidth : 0);
  impl_.Changed(x - reach, y - reach, x + reach + 1, y + reach + 1);
}

void Surface::Line(double x1, double y1, double x2, double y2, Color color) {
  const HDC dc = impl_.dc.get();
  const win32::Pen pen(CreatePen(PS_SOLID, impl_.drawWidth, color & 0xFFFFFF));
  if (!pen) return;
  const win32::SelectGuard selected(dc, pen.get());
  const int ax = impl_.ToPixelX(x1), ay = impl_.ToPixelY(y1);
  const int bx = impl_.ToPixelX(x2), by = impl_.ToPixelY(y2);
  MoveToEx(dc, ax, ay, nullptr);
  LineTo(dc, bx, by);
  // Round ends reach half the pen's width past each end point.
  const long long reach = impl_.drawWidth + 1LL;
  impl_.Changed(std::min(ax, bx) - reach, std::min(ay, by) - reach,
                std::max(ax, bx) + reach + 1, std::max(ay, by) + reach + 1);
}

void Surface::SetPixel(double x, double y, Color color) {
  const int px = impl_.ToPixelX(x), py = impl_.ToPixelY(y);
  SetPixelV(impl_.dc.get(), px, py, color & 0xFFFFFF);
  impl_.Changed(px, py, px + 1LL, py + 1LL);
}

void Surface::Clear() {
  impl_.RestoreBackground();
  impl_.currentX = 0;
  impl_.currentY = 0;
}

void Surface::StoreAsBackground() { impl_.StoreBackground(); }

void Surface::RemoveBackground() { impl_.DropBackground(); }

}  // namespace platform
