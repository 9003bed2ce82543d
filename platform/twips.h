// Twips, the unit forms are laid out in (1440 to the logical inch), and the screen's pixels.
#pragma once
#include "platform/convert.h"
#include "platform/screen.h"
#include "platform/types.h"

namespace platform {

// Twips to pixels at the given twips per pixel (ScreenInfo), rounded halves to even.
inline int TwipsToPixels(double twips, double twipsPerPixel) {
  return static_cast<int>(RoundHalfEven(twips / twipsPerPixel));
}

// Twips per pixel at a resolution in logical pixels per inch (a window's Dpi); 15 for none.
inline double TwipsPerPixel(int dpi) { return dpi > 0 ? 1440.0 / dpi : 15; }

// A place given in twips, in pixels at the twips per pixel: each edge is rounded from the
// left or top and the size on its own, as forms place their controls.
inline Rect TwipsRect(double left, double top, double width, double height,
                      double twipsPerPixel) {
  const int l = TwipsToPixels(left, twipsPerPixel);
  const int t = TwipsToPixels(top, twipsPerPixel);
  return {l, t, l + TwipsToPixels(width, twipsPerPixel), t + TwipsToPixels(height, twipsPerPixel)};
}

// A place given in twips, in pixels of the screen now: each edge is rounded from the left or
// top and the size on its own, as forms place their controls.
inline Rect TwipsRect(double left, double top, double width, double height) {
  const ScreenInfo screen = GetScreenInfo();
  const int l = TwipsToPixels(left, screen.twipsPerPixelX);
  const int t = TwipsToPixels(top, screen.twipsPerPixelY);
  return {l, t, l + TwipsToPixels(width, screen.twipsPerPixelX),
          t + TwipsToPixels(height, screen.twipsPerPixelY)};
}

}  // namespace platform
