// The portable half of every surface: its drawing state with the user scale's arithmetic, and
// the few operations a backend's image provides for it, all in pixels. Internal to platform/.
#pragma once
#include <string>
#include <string_view>

#include "platform/surface.h"

namespace platform {

// A backend's Surface::Impl derives from this; only the portable Surface changes it, except
// the size, which the window keeps.
struct SurfaceState {
  int width = 0;  // the client area in pixels
  int height = 0;

  bool userScale = false;
  double scaleX1 = 0, scaleY1 = 0, scaleX2 = 1, scaleY2 = 1;

  Color backColor = Rgb(255, 255, 255);
  Color foreColor = Rgb(0, 0, 0);
  int drawWidth = 1;
  FontSpec font = DefaultFont();
  double currentX = 0, currentY = 0;

  // Pixels of the client area, not rounded. A user scale spans the client area whatever its
  // size now; an empty span maps to pixel 0 rather than dividing by zero.
  double PixelX(double x) const;
  double PixelY(double y) const;
  // Pixels per scale unit, as lengths (0 for a scale without extent).
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;
};

// A name, and a size above 0 up to 2048 points: what any backend can make a font of.
bool CanMakeFont(const FontSpec& font);

// Where one drawing call lands: its points as the caller gave them, in the scale's units, and
// the same points in pixels of the client area, not rounded (a radius in horizontal pixels,
// never negative). A backend draws the pixels; the headless one records both.
struct Placement {
  double x = 0, y = 0, x2 = 0, y2 = 0, r = 0;
  double px = 0, py = 0, px2 = 0, py2 = 0, pr = 0;
};

// What each backend defines for its image. The state (back and fore colour, draw width, font)
// is the one in force; the Surface has updated it before each call.
namespace canvas {
// The whole image becomes the back colour.
void Erase(Surface::Impl& image);
// The image becomes the back colour with the background picture over it.
void Restore(Surface::Impl& image);
// The image as it is now becomes the background picture.
void StoreBackground(Surface::Impl& image);
void DropBackground(Surface::Impl& image);
// Makes the font the image's text font; false when it cannot, and the old one stays.
bool UseFont(Surface::Impl& image, const FontSpec& font);
// One line of text in the current font, in pixels: no line break in it.
double LineWidth(const Surface::Impl& image, std::string_view line);
double LineHeight(const Surface::Impl& image, std::string_view line);

// Circles take the centre and the radius, lines both ends, pixels and text one point (the
// text's top-left corner); lines and outlines are drawWidth wide, text in the fore colour.
void Circle(Surface::Impl& image, const Placement& at, Color color, CircleFill fill);
void Line(Surface::Impl& image, const Placement& at, Color color);
void Pixel(Surface::Impl& image, const Placement& at, Color color);
void Text(Surface::Impl& image, const Placement& at, const std::string& text);
}  // namespace canvas

}  // namespace platform
