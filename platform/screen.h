// The screen as the programs see it.
#pragma once
#include <optional>
#include <vector>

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

struct Monitor {
  Rect bounds;
  Rect workArea;  // not covered by task bars
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// Every monitor of the desktop, in the same pixels; empty when the system cannot tell.
std::vector<Monitor> Monitors();

// The monitor that holds the most of the rectangle, or the nearest one when none holds any
// of it; null when there are none. Portable: the backends only list the monitors.
const Monitor* NearestMonitor(const std::vector<Monitor>& monitors, const Rect& bounds);

// The area of the part of a that lies on b, in square pixels.
long long OverlapArea(const Rect& a, const Rect& b);

// The smallest rectangle that holds every monitor; empty when there are none.
Rect BoundsOfAll(const std::vector<Monitor>& monitors);

}  // namespace platform
