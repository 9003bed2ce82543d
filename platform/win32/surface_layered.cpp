// The smooth surface of a layered window: its soft-edged shape, the premultiplied picture
// handed to UpdateLayeredWindow, and the plain region where the system takes none.
#include <algorithm>
#include <atomic>

#include "platform/win32/surface_impl.h"

namespace platform {

namespace {

std::atomic<bool> failLayeredUpdates{false};

}  // namespace

namespace win32 {

void FailLayeredUpdates(bool fail) { failLayeredUpdates = fail; }

}  // namespace win32

void Surface::Impl::MakeSmooth() {
  smooth = true;
  AdoptFont(MakeFont(font, true));
  AdoptMaskFont(font);
}

void Surface::Impl::AdoptMaskFont(const FontSpec& wanted) {
  FontSpec larger = wanted;
  larger.sizePoints *= kTextScale;
  // The old font leaves the DC before its owner deletes it.
  maskFontSelection.reset();
  textsKept.clear();
  maskFont = MakeFont(larger, true);
  if (maskDc && maskFont) maskFontSelection.emplace(maskDc->get(), maskFont.get());
}

void Surface::Impl::SetShape(int newShapeWidth, int newShapeHeight) {
  newShapeWidth = std::max(newShapeWidth, 0);
  newShapeHeight = std::max(newShapeHeight, 0);
  if (newShapeWidth == shapeWidth && newShapeHeight == shapeHeight) return;
  shapeWidth = newShapeWidth;
  shapeHeight = newShapeHeight;
  shapeAlpha.clear();
  layeredWhole = true;
  Unpainted(RECT{0, 0, width, height});
}

bool Surface::Impl::HandOver() {
  if (!image || !window) return true;  // nothing to show yet
  const auto pixels = static_cast<std::size_t>(width) * height;
  if (shapeAlpha.size() != pixels) {
    shapeAlpha = shapeWidth > 0 && shapeHeight > 0
                     ? raster::EllipseAlpha(width, height, shapeWidth, shapeHeight)
                     : std::vector<std::uint8_t>(pixels, 255);
    layeredWhole = true;
  }
  BITMAP held{};
  if (layeredImage) GetObjectW(layeredImage.get(), sizeof held, &held);
  if (!layeredImage || held.bmWidth != width || held.bmHeight != height) {
    if (!layeredDc) layeredDc.emplace();
    layeredSelection.reset();
    layeredImage = CreateImage(layeredDc->get(), width, height, &layeredBits);
    if (!layeredImage) return false;
    layeredSelection.emplace(layeredDc->get(), layeredImage.get());
    layeredWhole = true;
  }
  RECT dirty{0, 0, width, height};
  if (!layeredWhole) {
    dirty.left = std::clamp<LONG>(unpainted.left, 0, width);
    dirty.top = std::clamp<LONG>(unpainted.top, 0, height);
    dirty.right = std::clamp<LONG>(unpainted.right, 0, width);
    dirty.bottom = std::clamp<LONG>(unpainted.bottom, 0, height);
    if (dirty.left >= dirty.right || dirty.top >= dirty.bottom) return true;
  }
  GdiFlush();  // what GDI drew into the image is in its pixels
  raster::PremultiplyArea(Pixels(), shapeAlpha, raster::Image{layeredBits, width, height},
                          dirty.left, dirty.top, dirty.right, dirty.bottom);
  if (failLayeredUpdates) return false;
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  POINT origin{0, 0};
  SIZE size{width, height};
  UPDATELAYEREDWINDOWINFO info{};
  info.cbSize = sizeof info;
  info.psize = &size;
  info.hdcSrc = layeredDc->get();
  info.pptSrc = &origin;
  info.pblend = &blend;
  info.dwFlags = ULW_ALPHA;
  info.prcDirty = &dirty;
  if (!UpdateLayeredWindowIndirect(window, &info)) return false;
  layeredWhole = false;
  ++handOvers;
  return true;
}

void Surface::Impl::FallBackToRegion() {
  layered = false;
  layeredSelection.reset();
  layeredImage.reset();
  layeredBits = nullptr;
  layeredDc.reset();
  shapeAlpha = {};
  if (!window) return;
  const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  if (shapeWidth > 0 && shapeHeight > 0) {
    win32::Region region(CreateEllipticRgn(0, 0, shapeWidth, shapeHeight));
    // On success the region is the system's, to delete with the window.
    if (region && SetWindowRgn(window, region.get(), FALSE)) region.release();
  }
  // Out of layering the window paints itself again, all of it (this runs while the queue of
  // surfaces is walked: no queueing here).
  unpainted = RECT{0, 0, width, height};
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
}

}  // namespace platform
