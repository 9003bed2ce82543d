// The surface's rules, the same on every backend: the scale and its pixels, colours, draw
// width, font, the current position and the lines of a text. The backend's image draws.
#include <algorithm>
#include <cmath>

#include "platform/control_rules.h"
#include "platform/surface_state.h"

namespace platform {

namespace {

// Colours are 0x00BBGGRR: the top byte means nothing here.
constexpr Color Plain(Color color) { return color & 0xFFFFFF; }

}  // namespace

FontSpec DefaultFont() { return FontSpec{"ＭＳ Ｐゴシック", 9}; }

// NaN fails both comparisons, so it is refused like 0 or 2049; 2048 itself is taken.
bool CanMakeFont(const FontSpec& font) {
  return !font.name.empty() && font.sizePoints > 0 && font.sizePoints <= 2048;
}

// A length without sign, so a scale that runs backwards counts the same: 200 pixels over -10 to 10
// or over 10 to -10 give 10 per unit. Whoever divides by it must test for 0 first, as TextWidth
// does.
double SurfaceState::PixelsPerUnitX() const {
  if (!userScale) return 1;
  return scaleX2 == scaleX1 ? 0 : width / std::fabs(scaleX2 - scaleX1);
}

double SurfaceState::PixelsPerUnitY() const {
  if (!userScale) return 1;
  return scaleY2 == scaleY1 ? 0 : height / std::fabs(scaleY2 - scaleY1);
}

// The signs of offset and span cancel, so a reversed scale works too: 200 pixels over 10 to -10
// put x = 5 at (5 - 10) * 200 / -20 = 50.
double SurfaceState::PixelX(double x) const {
  if (!userScale) return x;
  return scaleX2 == scaleX1 ? 0 : (x - scaleX1) * width / (scaleX2 - scaleX1);
}

double SurfaceState::PixelY(double y) const {
  if (!userScale) return y;
  return scaleY2 == scaleY1 ? 0 : (y - scaleY1) * height / (scaleY2 - scaleY1);
}

void Surface::SetPixelScale() { state_.userScale = false; }

// Only the ends are kept; PixelX and PixelY work from the size at each call. The current position
// keeps its numbers, which may then mean another pixel.
void Surface::SetUserScale(double x1, double y1, double x2, double y2) {
  state_.userScale = true;
  state_.scaleX1 = x1;
  state_.scaleY1 = y1;
  state_.scaleX2 = x2;
  state_.scaleY2 = y2;
}

int Surface::ScaleWidthPixels() const { return state_.width; }
int Surface::ScaleHeightPixels() const { return state_.height; }

void Surface::SetBackColor(Color color) {
  // Stored before Erase, which fills with the state's colour.
  state_.backColor = Plain(color);
  canvas::Erase(impl_);
}

Color Surface::BackColor() const { return state_.backColor; }
void Surface::SetForeColor(Color color) { state_.foreColor = Plain(color); }
Color Surface::ForeColor() const { return state_.foreColor; }
void Surface::SetDrawWidth(int pixels) { state_.drawWidth = std::max(pixels, 1); }

bool Surface::SetFont(const FontSpec& font) {
  // The state takes the font only after the backend has, so a refusal by either leaves the two in
  // agreement.
  if (!CanMakeFont(font) || !canvas::UseFont(impl_, font)) return false;
  state_.font = font;
  return true;
}

const FontSpec& Surface::Font() const { return state_.font; }

namespace {

}  // namespace

double Surface::TextWidth(const std::string& text) const {
  const double perUnit = state_.PixelsPerUnitX();
  if (perUnit == 0) return 0;
  double widest = 0;
  for (const std::string_view line : LinesOf(text))
    widest = std::max(widest, canvas::LineWidth(impl_, line));
  // From pixels to units: a widest line of 50 pixels at 10 per unit gives 5.
  return widest / perUnit;
}

double Surface::TextHeight(const std::string& text) const {
  const double perUnit = state_.PixelsPerUnitY();
  if (perUnit == 0) return 0;
  double height = 0;
  for (const std::string_view line : LinesOf(text)) height += canvas::LineHeight(impl_, line);
  return height / perUnit;
}

void Surface::SetCurrentPos(double x, double y) {
  state_.currentX = x;
  state_.currentY = y;
}

namespace {

Placement At(const SurfaceState& state, double x, double y) {
  Placement at;
  at.x = x;
  at.y = y;
  at.px = state.PixelX(x);
  at.py = state.PixelY(y);
  return at;
}

}  // namespace

void Surface::Print(const std::string& text) {
  // The position is converted only now, by the scale in force at this call. Nothing here moves it
  // on, so a second Print starts at the same point.
  canvas::Text(impl_, At(state_, state_.currentX, state_.currentY), text);
}

void Surface::Circle(double cx, double cy, double radius, Color color, CircleFill fill) {
  Placement at = At(state_, cx, cy);
  at.r = radius;
  // Sized by the horizontal scale alone, so a circle stays round where the two scales differ.
  at.pr = std::fabs(radius) * state_.PixelsPerUnitX();
  canvas::Circle(impl_, at, Plain(color), fill);
}

void Surface::Line(double x1, double y1, double x2, double y2, Color color) {
  Placement at = At(state_, x1, y1);
  at.x2 = x2;
  at.y2 = y2;
  at.px2 = state_.PixelX(x2);
  at.py2 = state_.PixelY(y2);
  canvas::Line(impl_, at, Plain(color));
}

void Surface::SetPixel(double x, double y, Color color) {
  canvas::Pixel(impl_, At(state_, x, y), Plain(color));
}

void Surface::Clear() {
  canvas::Restore(impl_);
  // This is (0, 0) of the current scale, not always a corner: with -10 to 10 over 200 pixels, x =
  // 0 is pixel 100.
  state_.currentX = 0;
  state_.currentY = 0;
}

void Surface::StoreAsBackground() { canvas::StoreBackground(impl_); }

void Surface::RemoveBackground() { canvas::DropBackground(impl_); }

}  // namespace platform
