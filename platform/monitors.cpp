// Which monitor a window belongs to: the rule on the backends' lists of monitors; and the
// look at the layout for changes the system does not announce.
#include <algorithm>
#include <limits>

#include "platform/screen.h"

namespace platform {

bool ScreenWatch::ChangedAfter(int elapsedMs) {
  sinceLook_ += elapsedMs > 0 ? elapsedMs : 0;
  if (seen_ && sinceLook_ < kLookEveryMs) return false;
  sinceLook_ = 0;
  const Rect now = VirtualScreen();
  const bool changed = seen_ && *seen_ != now;
  seen_ = now;
  return changed;
}

void ScreenWatch::Seen() {
  sinceLook_ = 0;
  seen_ = VirtualScreen();
}

namespace {

// Squared gap between two rectangles; 0 when they touch or overlap.
long long GapSquared(const Rect& a, const Rect& b) {
  // For rectangles side by side one difference is positive and gives the gap: a ends at 1920, b
  // starts at 2000, so dx is 80.
  const long long dx = std::max({0, b.left - a.right, a.left - b.right});
  const long long dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

long long OverlapArea(const Rect& a, const Rect& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both extents are tested before multiplying, since two negative ones would pass as an area:
  // rectangles 10 apart on both axes would give 100.
  return width > 0 && height > 0 ? width * height : 0;
}

// Largest overlap wins, else the smallest gap; strict comparisons leave a tie to the earlier
// monitor. The result points into the caller's vector, and is null for an empty list.
const Monitor* NearestMonitor(const std::vector<Monitor>& monitors, const Rect& bounds) {
  const Monitor* best = nullptr;
  long long bestArea = 0;
  for (const auto& monitor : monitors) {
    const long long area = OverlapArea(bounds, monitor.bounds);
    if (area > bestArea) best = &monitor, bestArea = area;
  }
  if (best) return best;
  long long nearest = std::numeric_limits<long long>::max();
  for (const auto& monitor : monitors) {
    const long long gap = GapSquared(bounds, monitor.bounds);
    if (gap < nearest) best = &monitor, nearest = gap;
  }
  return best;
}

Rect BoundsOfAll(const std::vector<Monitor>& monitors) {
  if (monitors.empty()) return {};
  // Starting from a real monitor rather than a zero rectangle keeps the origin out of the union
  // when no monitor covers it.
  Rect all = monitors.front().bounds;
  for (const auto& monitor : monitors) {
    all.left = std::min(all.left, monitor.bounds.left);
    all.top = std::min(all.top, monitor.bounds.top);
    all.right = std::max(all.right, monitor.bounds.right);
    all.bottom = std::max(all.bottom, monitor.bounds.bottom);
  }
  return all;
}

}  // namespace platform
