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

// A change of the screens that the system does not announce (Wine sends no WM_DISPLAYCHANGE
// for a change made outside it): the layout is looked at again every few seconds of a
// periodic caller's time. Looking costs little on Windows and about 0.6 ms under Wine.
class ScreenWatch {
 public:
  static constexpr int kLookEveryMs = 3000;
  // Called every `elapsedMs`: true when a look was due and found another layout than the
  // last one seen (the first look only notes it).
  bool ChangedAfter(int elapsedMs);
  // The layout of now is the one seen (after an announced change).
  void Seen();

 private:
  long long sinceLook_ = 0;
  std::optional<Rect> seen_;
};

}  // namespace platform
