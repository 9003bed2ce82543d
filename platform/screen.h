// The screen as the programs see it.
#pragma once
#include <optional>

#include "platform/types.h"

namespace platform {

struct ScreenInfo {
  int widthPixels = 0;
  int heightPixels = 0;
  // 1440 / logical dots per inch: 15 at 96 dpi.
  double twipsPerPixelX = 15;
  double twipsPerPixelY = 15;
};

ScreenInfo GetScreenInfo();

// The part of the desktop not covered by task bars, on the monitor that holds the most of the
// rectangle (the nearest one when none does); none when the system cannot tell.
std::optional<Rect> WorkAreaAt(const Rect& bounds);

// All monitors together, in pixels of the primary monitor's coordinates.
Rect VirtualScreen();

}  // namespace platform
