// The recording image: each operation with its figures in scale units and in pixels, and the
// operations that make up the image now.
#include <utility>

#include "platform/headless/text_metrics.h"
#include "platform/headless/window_impl.h"

namespace platform {

using headless::DrawOp;

// Records drawing operations instead of painting them. Draw adds an operation to two lists:
// history, which erasing does not shorten, and sinceErase, which erasing empties. StoreBackground
// moves the contents of sinceErase to the end of background, where they outlast later erasing
// until DropBackground. Text is measured by the shared character cell metrics with the image's
// current font.
Surface::Surface(Impl& impl) : impl_(impl), state_(impl) {}

namespace {

DrawOp Op(DrawOp::Kind kind, const Placement& at = {}) {
  DrawOp op;
  // Assigning through the base part sets the whole placement at once and leaves the other fields
  // of op as they were.
  static_cast<Placement&>(op) = at;
  op.kind = kind;
  return op;
}

void Record(Surface::Impl& image, DrawOp op) { image.history.push_back(std::move(op)); }

// Drawn operations become part of the image.
void Draw(Surface::Impl& image, DrawOp op) {
  // The copy has to come first: after the move, op may no longer hold its text or font.
  image.history.push_back(op);
  image.sinceErase.push_back(std::move(op));
}

}  // namespace

namespace headless {
namespace {
std::vector<FontSpec>& Prepared() {
  static std::vector<FontSpec> fonts;
  return fonts;
}
}  // namespace
const std::vector<FontSpec>& LastPreparedFonts() { return Prepared(); }
}  // namespace headless

void PrepareFonts(const std::vector<FontSpec>& fonts) { headless::Prepared() = fonts; }

namespace canvas {

void Erase(Surface::Impl& image) {
  // Only the operations since the last erase or store go; the stored background stays.
  image.sinceErase.clear();
  DrawOp op = Op(DrawOp::Kind::BackColor);
  op.color = image.backColor;
  Record(image, std::move(op));
}

void Restore(Surface::Impl& image) {
  image.sinceErase.clear();
  DrawOp op = Op(DrawOp::Kind::Clear);
  op.color = image.backColor;
  Record(image, std::move(op));
}

void StoreBackground(Surface::Impl& image) {
  auto& background = image.background;
  // Added to the end, not replaced: storing 2 operations and later 3 more leaves 5, the oldest
  // first.
  background.insert(background.end(), image.sinceErase.begin(), image.sinceErase.end());
  image.sinceErase.clear();
  Record(image, Op(DrawOp::Kind::StoreBackground));
}

void DropBackground(Surface::Impl& image) {
  image.background.clear();
  Record(image, Op(DrawOp::Kind::RemoveBackground));
}

bool UseFont(Surface::Impl&, const FontSpec&) { return true; }

double LineWidth(const Surface::Impl& image, std::string_view line) {
  return headless::detail::TextWidthPixels(line, image.font);
}

double LineHeight(const Surface::Impl& image, std::string_view line) {
  return headless::detail::TextHeightPixels(line, image.font);
}

void Circle(Surface::Impl& image, const Placement& at, Color color, CircleFill fill) {
  DrawOp op = Op(DrawOp::Kind::Circle, at);
  op.color = color;
  op.fill = fill;
  // Width and colour are copied into the operation, so later changes to the image's settings do
  // not alter what is already recorded.
  op.width = image.drawWidth;
  Draw(image, std::move(op));
}

void Line(Surface::Impl& image, const Placement& at, Color color) {
  DrawOp op = Op(DrawOp::Kind::Line, at);
  op.color = color;
  op.width = image.drawWidth;
  Draw(image, std::move(op));
}

void Pixel(Surface::Impl& image, const Placement& at, Color color) {
  DrawOp op = Op(DrawOp::Kind::Pixel, at);
  op.color = color;
  Draw(image, std::move(op));
}

void Text(Surface::Impl& image, const Placement& at, const std::string& text) {
  DrawOp op = Op(DrawOp::Kind::Text, at);
  op.text = text;
  op.color = image.foreColor;
  op.font = image.font;
  Draw(image, std::move(op));
}

}  // namespace canvas

}  // namespace platform
