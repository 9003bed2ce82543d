// The image itself: its DIB section, resizing, erasing, the background picture, painting,
// reading it back, and the record of what changed since the window last repainted.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/win32/surface_impl.h"

namespace platform {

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

namespace {

void Fill(HDC dc, const RECT& area, Color color) {
  const win32::Brush brush(CreateSolidBrush(color & 0xFFFFFF));
  if (brush) FillRect(dc, &area, brush.get());
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

void Unite(RECT& into, const RECT& added) {
  if (IsEmpty(added)) return;
  if (IsEmpty(into)) {
    into = added;
    return;
  }
  into.left = std::min(into.left, added.left);
  into.top = std::min(into.top, added.top);
  into.right = std::max(into.right, added.right);
  into.bottom = std::max(into.bottom, added.bottom);
}

// This thread's surfaces with changes their windows have not been told of.
std::vector<Surface::Impl*>& Queued() {
  thread_local std::vector<Surface::Impl*> queued;
  return queued;
}

}  // namespace

int ToPixel(double pixels) {
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(pixels, -1e8, 1e8)));
}

Surface::Surface(Impl& impl) : impl_(impl), state_(impl) {}

Surface::Impl::Impl() { AdoptFont(MakeFont(font)); }

Surface::Impl::~Impl() {
  if (queued) {
    auto& list = Queued();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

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
    Fill(target.get(), RECT{0, 0, newWidth, newHeight}, backColor);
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
  restoreTracked = false;
  ChangedAll();
}

void Surface::Impl::PaintOnto(HDC target, const RECT& area) const {
  if (!image) {
    Fill(target, RECT{0, 0, area.right, area.bottom}, backColor);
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
  if (image) Fill(dc.get(), RECT{0, 0, width, height}, color);
  ChangedAll();
}

void Surface::Impl::RestoreBackground() {
  // Outside what changed since the last restore the image holds the restored picture already.
  const RECT area = restoreTracked ? sinceRestore : RECT{0, 0, width, height};
  sinceRestore = RECT{0, 0, 0, 0};
  restoreTracked = static_cast<bool>(image);
  if (!image || IsEmpty(area)) return;
  if (!background || area.right > backgroundWidth || area.bottom > backgroundHeight)
    Fill(dc.get(), area, backColor);
  const int right = std::min<int>(area.right, backgroundWidth);
  const int bottom = std::min<int>(area.bottom, backgroundHeight);
  if (backgroundBits && right > area.left) {
    GdiFlush();  // the rows are written directly, after what GDI drew
    const std::size_t rowBytes = static_cast<std::size_t>(right - area.left) * sizeof(*bits);
    for (int y = area.top; y < bottom; ++y)
      std::memcpy(bits + static_cast<std::size_t>(y) * width + area.left,
                  backgroundBits + static_cast<std::size_t>(y) * backgroundWidth + area.left,
                  rowBytes);
  }
  Unpainted(area);
}

void Surface::Impl::StoreBackground() {
  DropBackground();
  if (!image) return;
  std::uint32_t* copyBits = nullptr;
  win32::Bitmap copy = CreateImage(dc.get(), width, height, &copyBits);
  if (!copy) return;
  GdiFlush();
  std::memcpy(copyBits, bits, static_cast<std::size_t>(width) * height * sizeof(*bits));
  background = std::move(copy);
  backgroundBits = copyBits;
  backgroundWidth = width;
  backgroundHeight = height;
  // The picture covers the whole image: the image is its own restored state now.
  sinceRestore = RECT{0, 0, 0, 0};
  restoreTracked = true;
}

void Surface::Impl::DropBackground() {
  background.reset();
  backgroundBits = nullptr;
  backgroundWidth = 0;
  backgroundHeight = 0;
  restoreTracked = false;
}

void Surface::Impl::Changed(long long left, long long top, long long right, long long bottom) {
  const RECT area{static_cast<LONG>(std::clamp<long long>(left, 0, width)),
                  static_cast<LONG>(std::clamp<long long>(top, 0, height)),
                  static_cast<LONG>(std::clamp<long long>(right, 0, width)),
                  static_cast<LONG>(std::clamp<long long>(bottom, 0, height))};
  if (IsEmpty(area)) return;
  Unite(sinceRestore, area);
  Unpainted(area);
}

void Surface::Impl::ChangedAll() {
  Unite(sinceRestore, RECT{0, 0, width, height});
  // The whole client area, image or not: without one the window paints the back colour.
  constexpr LONG kAll = 1 << 24;
  Unpainted(RECT{0, 0, kAll, kAll});
}

void Surface::Impl::Unpainted(const RECT& area) {
  Unite(unpainted, area);
  if (!queued && window) {
    Queued().push_back(this);
    queued = true;
  }
}

void Surface::Impl::InvalidateChanged() {
  // A layered window keeps what it was given, shown or not: it takes every change at once.
  if (layered && window && !IsEmpty(unpainted)) {
    if (HandOver()) {
      unpainted = RECT{0, 0, 0, 0};
      return;
    }
    FallBackToRegion();
  }
  // A hidden window repaints all of itself when it is shown.
  if (window && !IsEmpty(unpainted) && IsWindowVisible(window)) {
    // Children showing the image behind them repaint with it.
    RedrawWindow(window, &unpainted, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  unpainted = RECT{0, 0, 0, 0};
}

namespace canvas {

void Erase(Surface::Impl& image) { image.EraseTo(image.backColor); }
void Restore(Surface::Impl& image) { image.RestoreBackground(); }
void StoreBackground(Surface::Impl& image) { image.StoreBackground(); }
void DropBackground(Surface::Impl& image) { image.DropBackground(); }

}  // namespace canvas

namespace win32 {

namespace {
thread_local int picturesHeld = 0;
}  // namespace

HoldLayeredPictures::HoldLayeredPictures() { ++picturesHeld; }
HoldLayeredPictures::~HoldLayeredPictures() { --picturesHeld; }

void InvalidateChangedSurfaces() {
  auto& list = Queued();
  if (list.empty()) return;
  // Invalidating sends no message, so the list stays as it is while it is walked.
  std::vector<Surface::Impl*> held;
  for (Surface::Impl* surface : list) {
    if (surface->layered && picturesHeld > 0) {
      held.push_back(surface);  // still queued, for the first call after the hold
      continue;
    }
    surface->queued = false;
    surface->InvalidateChanged();
  }
  list.swap(held);
}

}  // namespace win32

}  // namespace platform
