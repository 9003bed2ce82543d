// The persistent drawing image of a window with its drawing state. Whatever is drawn stays in
// the image, from which the window repaints itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct SurfaceState;

// The font of a new surface, and of a window system that names none: "ＭＳ Ｐゴシック" 9 pt.
FontSpec DefaultFont();

// The fonts a first drawing is about to use: a backend that takes long to load fonts may
// start on them now, beside the rest of the start. Only a hint; nothing else changes.
void PrepareFonts(const std::vector<FontSpec>& fonts);

enum class CircleFill {
  Outline,   // outline in the colour, draw width wide
  Filled,    // outline and inside in the colour
  FillOnly,  // inside in the colour, no outline
};

class Surface {
 public:
  // Coordinates are pixels (origin top-left, y downward) until a user scale is set.
  void SetPixelScale();
  // The client area's top-left corner becomes (x1, y1), its bottom-right (x2, y2).
  void SetUserScale(double x1, double y1, double x2, double y2);
  // The client area in pixels.
  int ScaleWidthPixels() const;
  int ScaleHeightPixels() const;

  // Erases the whole image to the colour.
  void SetBackColor(Color color);
  Color BackColor() const;
  void SetForeColor(Color color);
  Color ForeColor() const;
  void SetDrawWidth(int pixels);

  // False when the font cannot be made; the previous font stays.
  bool SetFont(const FontSpec& font);
  const FontSpec& Font() const;
  // Width and height of the text in the current font, in the current scale's units.
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text) const;

  void SetCurrentPos(double x, double y);
  // Draws the text with its top-left corner at the current position, glyphs only, in the
  // foreground colour.
  void Print(const std::string& text);

  void Circle(double cx, double cy, double radius, Color color, CircleFill fill);
  void Line(double x1, double y1, double x2, double y2, Color color);
  void SetPixel(double x, double y, Color color);

  // Fills the image with the back colour, draws the background picture over it and moves
  // the current position to (0, 0).
  void Clear();
  // The image as it is now becomes the background picture.
  void StoreAsBackground();
  void RemoveBackground();

  // The backend's image; it holds the drawing state (surface_state.h) that this class keeps.
  struct Impl;
  explicit Surface(Impl& impl);

 private:
  Impl& impl_;
  SurfaceState& state_;
};

}  // namespace platform
