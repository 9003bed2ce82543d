// The image itself: its DIB section, resizing, erasing, painting and reading it back.
#include <algorithm>
#include <cmath>

#include "platform/win32/surface_impl.h"

namespace platform {

namespace {

win32::Bitmap CreateImage(HDC dc, int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* data = nullptr;
  win32::Bitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &data, nullptr, 0));
  *bits = bitmap ? static_cast<std::uint32_t*>(data) : nullptr;
  return bitmap;
}

// Rounded to the nearest pixel, halves to even, and kept within what GDI takes.
int ToPixel(double pixels) {
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(pixels, -1e8, 1e8)));
}

void Fill(HDC dc, int width, int height, Color color) {
  const win32::Brush brush(CreateSolidBrush(color & 0xFFFFFF));
  const RECT all{0, 0, width, height};
  if (brush) FillRect(dc, &all, brush.get());
}

}  // namespace

Surface::Impl::Impl()
    : backColor(Rgb(255, 255, 255)),
      fontSpec{"ＭＳ Ｐゴシック", 9},
      font(MakeFont(fontSpec)) {}

void Surface::Impl::SetSize(int newWidth, int newHeight) {
  newWidth = std::max(newWidth, 0);
  newHeight = std::max(newHeight, 0);
  if (newWidth == width && newHeight == height && (image || newWidth == 0 || newHeight == 0))
    return;
  std::uint32_t* newBits = nullptr;
  win32::Bitmap newImage;
  if (newWidth > 0 && newHeight > 0)
    newImage = CreateImage(dc.get(), newWidth, newHeight, &newBits);
  if (newImage) {
    const win32::MemoryDc target;
    const win32::SelectGuard selected(target.get(), newImage.get());
    Fill(target.get(), newWidth, newHeight, backColor);
    if (image)
      BitBlt(target.get(), 0, 0, std::min(width, newWidth), std::min(height, newHeight),
             dc.get(), 0, 0, SRCCOPY);
  }
  // The old image leaves the DC before its owner deletes it.
  imageSelection.reset();
  image = std::move(newImage);
  bits = image ? newBits : nullptr;
  width = image ? newWidth : 0;
  height = image ? newHeight : 0;
  if (image) imageSelection.emplace(dc.get(), image.get());
  Changed();
}

void Surface::Impl::PaintOnto(HDC target, const RECT& area) const {
  if (!image) {
    Fill(target, area.right, area.bottom, backColor);
    return;
  }
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, dc.get(),
         area.left, area.top, SRCCOPY);
}

Color Surface::Impl::PixelAt(int x, int y) const {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0;
  GdiFlush();  // drawing may still be batched
  const std::uint32_t pixel = bits[static_cast<std::size_t>(y) * width + x];
  // The DIB holds blue in the low byte.
  return Rgb((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void Surface::Impl::EraseTo(Color color) {
  if (image) Fill(dc.get(), width, height, color);
  Changed();
}

void Surface::Impl::Changed() const {
  // Children showing the image behind them repaint with it.
  if (window) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

double Surface::Impl::UnitsX() const {
  if (!userScale) return 1;
  return scaleX2 == scaleX1 ? 0 : width / std::fabs(scaleX2 - scaleX1);
}

double Surface::Impl::UnitsY() const {
  if (!userScale) return 1;
  return scaleY2 == scaleY1 ? 0 : height / std::fabs(scaleY2 - scaleY1);
}

int Surface::Impl::ToPixelX(double x) const {
  if (!userScale) return ToPixel(x);
  return scaleX2 == scaleX1 ? 0 : ToPixel((x - scaleX1) * width / (scaleX2 - scaleX1));
}

int Surface::Impl::ToPixelY(double y) const {
  if (!userScale) return ToPixel(y);
  return scaleY2 == scaleY1 ? 0 : ToPixel((y - scaleY1) * height / (scaleY2 - scaleY1));
}

}  // namespace platform
