// How the surface's contract tests look at what was drawn: the headless backend reads its
// record of the image, a painting backend reads the image's pixels back.
#pragma once
#include <optional>

#include "platform/types.h"
#include "platform/window.h"

namespace platform_test {

struct Landed {
  double x = 0;
  double y = 0;
};

// Where the one pixel of the colour in the image lies; none unless exactly one has it.
std::optional<Landed> PixelOf(platform::Window& window, platform::Color color);
// The radius in pixels of the one filled circle of the colour in the image, wholly inside
// it; none when it is not round. A circle of radius 0 may paint nothing: radius 0.
std::optional<double> RadiusOf(platform::Window& window, platform::Color color);

// How far a figure read back may lie from the exact one: none where the figures are
// recorded, the rounding to whole pixels where they are painted (a pixel for a radius, whose
// outline the system rasterises).
extern const double kPointTolerance;
extern const double kRadiusTolerance;

}  // namespace platform_test
