// The drawing image behind a window: a 32-bit DIB section in a memory DC with its GDI font,
// and the background picture. The drawing state is the portable one it derives from.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/raster.h"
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
  // Hands the changed area to the window's update region, or to a layered window's picture.
  void InvalidateChanged();

  // Shapes, lines and text anti-aliased from now on, and fonts with grey-scale smoothing.
  void MakeSmooth();
  raster::Image Pixels() const { return {bits, width, height}; }
  // A layered window shows the ellipse inscribed in (0, 0)-(shapeWidth, shapeHeight), its
  // edge soft, and nothing outside it.
  void SetShape(int newShapeWidth, int newShapeHeight);
  // Gives a layered window the changed part of its picture; false when the system refused.
  bool HandOver();
  // Where the system takes no layered picture: the window becomes an ordinary one clipped
  // to its shape's region, as windows are where layering is missing.
  void FallBackToRegion();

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

  bool smooth = false;
  // The window takes its picture through UpdateLayeredWindow (WS_EX_LAYERED).
  bool layered = false;
  int shapeWidth = 0;  // 0: no shape, the whole square shows
  int shapeHeight = 0;
  // The shape's coverage of each pixel, for the image's size; empty until first needed.
  std::vector<std::uint8_t> shapeAlpha;
  // The picture handed to the layered window: the image premultiplied by the shape.
  std::optional<win32::MemoryDc> layeredDc;
  win32::Bitmap layeredImage;
  std::optional<win32::SelectGuard> layeredSelection;
  std::uint32_t* layeredBits = nullptr;
  bool layeredWhole = true;  // the next hand-over composes the whole picture
  unsigned long handOvers = 0;  // pictures the window took

  // Smooth text is drawn white on black here, kTextScale times finer than the image, in a
  // font as many times larger, and blended into the image by its coverage.
  static constexpr int kTextScale = 4;
  void AdoptMaskFont(const FontSpec& wanted);
  std::optional<win32::MemoryDc> maskDc;
  win32::Font maskFont;
  win32::Bitmap maskImage;
  std::optional<win32::SelectGuard> maskSelection;
  std::optional<win32::SelectGuard> maskFontSelection;
  std::uint32_t* maskBits = nullptr;
  int maskWidth = 0;
  int maskHeight = 0;
  // The coverage of the last few texts, for the same text at the same offset again (the
  // readout comes back to the same few figures): kept until the font changes.
  struct TextCoverage {
    std::wstring text;
    int offsetX = 0, offsetY = 0;  // the text's origin in its coverage
    int width = 0, height = 0;     // the coverage, in image pixels
    raster::CoverageMap coverage;
  };
  static constexpr std::size_t kTextsKept = 8;
  std::vector<TextCoverage> textsKept;
};

// Pixel figures rounded to the nearest pixel, halves to even, and kept within what GDI takes.
int ToPixel(double pixels);

// Creates the GDI font described, at the screen's resolution; empty when it cannot. A smooth
// font is drawn with grey-scale anti-aliasing.
// dpi: the logical pixels per inch its points are made at; 0: the screen's.
win32::Font MakeFont(const FontSpec& wanted, bool smooth = false, int dpi = 0);

// A DIB section of 32-bit pixels, top-down; its pixels in *bits.
win32::Bitmap CreateImage(HDC dc, int width, int height, std::uint32_t** bits);

namespace win32 {
// Invalidates, in their windows, what this thread's surfaces changed since the last call, so
// that the windows repaint it. Runs before the thread looks at its message queue (the event
// pump, every wait, the end of each of the backend's window procedures); costs nothing
// when no surface changed.
void InvalidateChangedSurfaces();

// While a pop-up menu is open, or the system's move loop runs, a layered window is given no
// new picture: under Wine each picture is a change of the window's place, from where the
// system last knew it (the window manager may be moving it), and the first change of an
// active frameless window maps it afresh for the manager, which closes a menu. What changed
// meanwhile is handed over once the hold ends.
class HoldLayeredPictures {
 public:
  HoldLayeredPictures();
  ~HoldLayeredPictures();
  HoldLayeredPictures(const HoldLayeredPictures&) = delete;
  HoldLayeredPictures& operator=(const HoldLayeredPictures&) = delete;
};
}  // namespace win32

}  // namespace platform
