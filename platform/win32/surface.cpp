// The surface's scale, colours and shapes. Every change repaints the window from the image.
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
  impl_.Changed();
}

void Surface::Line(double x1, double y1, double x2, double y2, Color color) {
  const HDC dc = impl_.dc.get();
  const win32::Pen pen(CreatePen(PS_SOLID, impl_.drawWidth, color & 0xFFFFFF));
  if (!pen) return;
  const win32::SelectGuard selected(dc, pen.get());
  MoveToEx(dc, impl_.ToPixelX(x1), impl_.ToPixelY(y1), nullptr);
  LineTo(dc, impl_.ToPixelX(x2), impl_.ToPixelY(y2));
  impl_.Changed();
}

void Surface::SetPixel(double x, double y, Color color) {
  SetPixelV(impl_.dc.get(), impl_.ToPixelX(x), impl_.ToPixelY(y), color & 0xFFFFFF);
  impl_.Changed();
}

void Surface::Clear() {
  impl_.EraseTo(impl_.backColor);
  if (impl_.background && impl_.image) {
    const win32::MemoryDc source;
    const win32::SelectGuard selected(source.get(), impl_.background.get());
    BitBlt(impl_.dc.get(), 0, 0, impl_.backgroundWidth, impl_.backgroundHeight, source.get(), 0,
           0, SRCCOPY);
  }
  impl_.currentX = 0;
  impl_.currentY = 0;
}

void Surface::StoreAsBackground() {
  impl_.background.reset();
  if (!impl_.image) return;
  win32::Bitmap copy(CreateCompatibleBitmap(impl_.dc.get(), impl_.width, impl_.height));
  if (!copy) return;
  {
    const win32::MemoryDc target;
    const win32::SelectGuard selected(target.get(), copy.get());
    BitBlt(target.get(), 0, 0, impl_.width, impl_.height, impl_.dc.get(), 0, 0, SRCCOPY);
  }
  impl_.background = std::move(copy);
  impl_.backgroundWidth = impl_.width;
  impl_.backgroundHeight = impl_.height;
}

void Surface::RemoveBackground() {
  impl_.background.reset();
  impl_.backgroundWidth = 0;
  impl_.backgroundHeight = 0;
}

}  // namespace platform
