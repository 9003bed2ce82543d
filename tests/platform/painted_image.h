// What a painting backend's support answers from its image's pixels, given how that backend
// reads one pixel back.
#pragma once
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/types.h"
#include "platform/window.h"
#include "surface_support.h"

namespace platform_test::painted {

using PixelReader = platform::Color (*)(const platform::Window&, int x, int y);

// The smallest rectangle around the pixels of the colour, right and bottom inclusive, and
// how many there are.
struct Found {
  int left = 0, top = 0, right = -1, bottom = -1;
  int count = 0;
};

inline Found Find(platform::Window& window, platform::Color color, PixelReader pixel) {
  const int width = window.surface().ScaleWidthPixels();
  const int height = window.surface().ScaleHeightPixels();
  Found found;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (pixel(window, x, y) != color) continue;
      if (found.count++ == 0) found = Found{x, y, x, y, 1};
      found.left = std::min(found.left, x);
      found.right = std::max(found.right, x);
      found.top = std::min(found.top, y);
      found.bottom = std::max(found.bottom, y);
    }
  return found;
}

inline std::optional<Landed> PixelOf(platform::Window& window, platform::Color color,
                                     PixelReader pixel) {
  const Found found = Find(window, color, pixel);
  if (found.count != 1) return std::nullopt;
  return Landed{static_cast<double>(found.left), static_cast<double>(found.top)};
}

inline std::optional<double> RadiusOf(platform::Window& window, platform::Color color,
                                      PixelReader pixel) {
  const Found found = Find(window, color, pixel);
  if (found.count == 0) return 0.0;
  const int across = found.right - found.left;
  const int down = found.bottom - found.top;
  if (std::abs(across - down) > 1) return std::nullopt;
  return across / 2.0;
}

}  // namespace platform_test::painted
