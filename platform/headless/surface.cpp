// The recording surface: drawing state plus the operations that make the image.
#include <algorithm>
#include <cmath>

#include "platform/headless/text_metrics.h"
#include "platform/headless/window_impl.h"

namespace platform {

using headless::DrawOp;


// A user scale spans the client area whatever its size now; an empty span maps to pixel 0
// rather than dividing by zero.
double Surface::Impl::PixelsPerUnitX() const {
  if (!userScale) return 1;
  return x2 == x1 ? 0 : width / std::fabs(x2 - x1);
}

double Surface::Impl::PixelsPerUnitY() const {
  if (!userScale) return 1;
  return y2 == y1 ? 0 : height / std::fabs(y2 - y1);
}

double Surface::Impl::PixelX(double x) const {
  if (!userScale) return x;
  return x2 == x1 ? 0 : (x - x1) * width / (x2 - x1);
}

double Surface::Impl::PixelY(double y) const {
  if (!userScale) return y;
  return y2 == y1 ? 0 : (y - y1) * height / (y2 - y1);
}

void Surface::Impl::Record(DrawOp op, bool drawn) {
  op.px = PixelX(op.x);
  op.py = PixelY(op.y);
  op.px2 = PixelX(op.x2);
  op.py2 = PixelY(op.y2);
  op.pr = op.r * PixelsPerUnitX();
  history.push_back(op);
  if (drawn) sinceErase.push_back(std::move(op));
}

void Surface::SetPixelScale() { impl_.userScale = false; }

void Surface::SetUserScale(double x1, double y1, double x2, double y2) {
  impl_.userScale = true;
  impl_.x1 = x1;
  impl_.y1 = y1;
  impl_.x2 = x2;
  impl_.y2 = y2;
}

int Surface::ScaleWidthPixels() const { return impl_.width; }
int Surface::ScaleHeightPixels() const { return impl_.height; }

void Surface::SetBackColor(Color color) {
  impl_.back = color;
  impl_.sinceErase.clear();
  DrawOp op;
  op.kind = DrawOp::Kind::BackColor;
  op.color = color;
  impl_.Record(op, false);
}

Color Surface::BackColor() const { return impl_.back; }
void Surface::SetForeColor(Color color) { impl_.fore = color; }
Color Surface::ForeColor() const { return impl_.fore; }
void Surface::SetDrawWidth(int pixels) { impl_.drawWidth = std::max(pixels, 1); }

bool Surface::SetFont(const FontSpec& font) {
  if (font.name.empty() || !(font.sizePoints > 0) || font.sizePoints > 2048) return false;
  impl_.font = font;
  return true;
}

const FontSpec& Surface::Font() const { return impl_.font; }

double Surface::TextWidth(const std::string& text) const {
  const double perUnit = impl_.PixelsPerUnitX();
  return perUnit == 0 ? 0 : headless::detail::TextWidthPixels(text, impl_.font) / perUnit;
}

double Surface::TextHeight(const std::string& text) const {
  const double perUnit = impl_.PixelsPerUnitY();
  return perUnit == 0 ? 0 : headless::detail::TextHeightPixels(text, impl_.font) / perUnit;
}

void Surface::SetCurrentPos(double x, double y) {
  impl_.currentX = x;
  impl_.currentY = y;
}

void Surface::Print(const std::string& text) {
  DrawOp op;
  op.kind = DrawOp::Kind::Text;
  op.x = impl_.currentX;
  op.y = impl_.currentY;
  op.text = text;
  op.color = impl_.fore;
  op.font = impl_.font;
  impl_.Record(op, true);
}

void Surface::Circle(double cx, double cy, double radius, Color color, CircleFill fill) {
  DrawOp op;
  op.kind = DrawOp::Kind::Circle;
  op.x = cx;
  op.y = cy;
  op.r = radius;
  op.color = color;
  op.fill = fill;
  op.width = impl_.drawWidth;
  impl_.Record(op, true);
}

void Surface::Line(double x1, double y1, double x2, double y2, Color color) {
  DrawOp op;
  op.kind = DrawOp::Kind::Line;
  op.x = x1;
  op.y = y1;
  op.x2 = x2;
  op.y2 = y2;
  op.color = color;
  op.width = impl_.drawWidth;
  impl_.Record(op, true);
}

void Surface::SetPixel(double x, double y, Color color) {
  DrawOp op;
  op.kind = DrawOp::Kind::Pixel;
  op.x = x;
  op.y = y;
  op.color = color;
  impl_.Record(op, true);
}

void Surface::Clear() {
  impl_.sinceErase.clear();
  impl_.currentX = 0;
  impl_.currentY = 0;
  DrawOp op;
  op.kind = DrawOp::Kind::Clear;
  op.color = impl_.back;
  impl_.Record(op, false);
}

void Surface::StoreAsBackground() {
  auto& background = impl_.background;
  background.insert(background.end(), impl_.sinceErase.begin(), impl_.sinceErase.end());
  impl_.sinceErase.clear();
  DrawOp op;
  op.kind = DrawOp::Kind::StoreBackground;
  impl_.Record(op, false);
}

void Surface::RemoveBackground() {
  impl_.background.clear();
  DrawOp op;
  op.kind = DrawOp::Kind::RemoveBackground;
  impl_.Record(op, false);
}

}  // namespace platform
