// The headless backend's record: the figures each operation in the image was drawn with.
#include "platform/headless/headless.h"
#include "surface_support.h"

namespace platform_test {

namespace {

using Kind = platform::headless::DrawOp::Kind;

// The one operation of the kind and colour among those that make up the image now.
std::optional<platform::headless::DrawOp> OnlyOp(platform::Window& window, Kind kind,
                                                  platform::Color color) {
  std::optional<platform::headless::DrawOp> found;
  for (const auto& op : platform::headless::ImageOps(window)) {
    if (op.kind != kind || op.color != color) continue;
    if (found) return std::nullopt;
    found = op;
  }
  return found;
}

}  // namespace

const double kPointTolerance = 1e-9;
const double kRadiusTolerance = 1e-9;

std::optional<Landed> PixelOf(platform::Window& window, platform::Color color) {
  const auto op = OnlyOp(window, Kind::Pixel, color);
  if (!op) return std::nullopt;
  return Landed{op->px, op->py};
}

std::optional<double> RadiusOf(platform::Window& window, platform::Color color) {
  const auto op = OnlyOp(window, Kind::Circle, color);
  if (!op) return std::nullopt;
  return op->pr;
}

}  // namespace platform_test
