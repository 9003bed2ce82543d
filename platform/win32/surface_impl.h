// The drawing image behind a window: a 32-bit DIB section in a memory DC, with the drawing
// state (scale, colours, pen width, font, current position) and the background picture.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/surface.h"
#include "platform/win32/gdi.h"

namespace platform {

struct Surface::Impl {
  Impl();

  // Gives the image a new size, keeping what fits of the old one; the rest is back colour.
  void SetSize(int newWidth, int newHeight);
  // Copies the image onto a window's DC (WM_PAINT).
  void PaintOnto(HDC target, const RECT& area) const;
  // The colour of one pixel of the image, 0x00BBGGRR; 0 outside it.
  Color PixelAt(int x, int y) const;

  void EraseTo(Color color);
  void Changed() const;
  int ToPixelX(double x) const;
  int ToPixelY(double y) const;
  // Pixels per scale unit, as lengths (0 for a scale without extent).
  double UnitsX() const;
  double UnitsY() const;

  HWND window = nullptr;  // repainted after every change
  win32::MemoryDc dc;
  win32::Bitmap image;
  std::optional<win32::SelectGuard> imageSelection;
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;

  win32::Bitmap background;
  int backgroundWidth = 0;
  int backgroundHeight = 0;

  bool userScale = false;
  double scaleX1 = 0, scaleY1 = 0, scaleX2 = 1, scaleY2 = 1;

  Color backColor;  // white, black ink: the defaults of every backend
  Color foreColor = 0;
  int drawWidth = 1;
  FontSpec fontSpec;
  win32::Font font;
  double currentX = 0;
  double currentY = 0;
};

// Creates the GDI font described, at the screen's resolution; empty when it cannot.
win32::Font MakeFont(const FontSpec& wanted);

}  // namespace platform
