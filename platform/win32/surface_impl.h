// The drawing image behind a window: a 32-bit DIB section in a memory DC with its GDI font,
// and the background picture. The drawing state is the portable one it derives from.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/surface.h"
#include "platform/surface_state.h"
#include "platform/win32/gdi.h"

namespace platform {

struct Surface::Impl : SurfaceState {
  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Gives the image a new size, keeping what fits of the old one; the rest is back colour.
  void SetSize(int newWidth, int newHeight);
  // Copies the image onto a window's DC (WM_PAINT).
  void PaintOnto(HDC target, const RECT& area) const;
  // The colour of one pixel of the image, 0x00BBGGRR; 0 outside it.
  Color PixelAt(int x, int y) const;

  void EraseTo(Color color);
  // Back colour with the background picture over it, where the image differs from that.
  void RestoreBackground();
  void StoreBackground();
  void DropBackground();
  void AdoptFont(win32::Font made);

  // Notes pixels the image changed in (right and bottom exclusive, clipped to the image):
  // the window repaints them, and the next Clear restores them.
  void Changed(long long left, long long top, long long right, long long bottom);
  void ChangedAll();
  // Pixels for the window to repaint that the next restore need not touch.
  void Unpainted(const RECT& area);
  // Hands the changed area to the window's update region.
  void InvalidateChanged();

  HWND window = nullptr;  // repaints what changed
  win32::MemoryDc dc;
  win32::Bitmap image;
  std::optional<win32::SelectGuard> imageSelection;
  std::uint32_t* bits = nullptr;  // width x height, the size in SurfaceState

  // A DIB section like the image, copied to and from it row by row.
  win32::Bitmap background;
  std::uint32_t* backgroundBits = nullptr;
  int backgroundWidth = 0;
  int backgroundHeight = 0;

  // Changed since the window last heard of it.
  RECT unpainted{0, 0, 0, 0};
  bool queued = false;  // in the thread's list of surfaces to invalidate
  // Changed since the image last equalled back colour plus background picture. Without
  // restoreTracked (a new size, picture or none since) the whole image is to be restored.
  RECT sinceRestore{0, 0, 0, 0};
  bool restoreTracked = false;

  win32::Font gdiFont;  // made from SurfaceState::font
  TEXTMETRICW fontMetrics{};
  // The font stays selected into the DC while it is the surface's: selecting is slow.
  std::optional<win32::SelectGuard> fontSelection;
};

// Pixel figures rounded to the nearest pixel, halves to even, and kept within what GDI takes.
int ToPixel(double pixels);

// Creates the GDI font described, at the screen's resolution; empty when it cannot.
win32::Font MakeFont(const FontSpec& wanted);

namespace win32 {
// Invalidates, in their windows, what this thread's surfaces changed since the last call, so
// that the windows repaint it. Runs before the thread looks at its message queue (the event
// pump, every wait, the end of each of the backend's window procedures); costs nothing
// when no surface changed.
void InvalidateChangedSurfaces();
}  // namespace win32

}  // namespace platform
