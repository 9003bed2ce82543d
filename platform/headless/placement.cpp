// The scripted screen and monitors, and the window moves that depend on them.
#include <algorithm>
#include <limits>

#include "platform/headless/system.h"
#include "platform/headless/window_impl.h"
#include "platform/screen.h"

namespace platform {

namespace {

std::vector<headless::Monitor> CurrentMonitors() {
  const headless::detail::System& system = headless::detail::TheSystem();
  if (system.monitors) return *system.monitors;
  const Rect screen{0, 0, system.screen.widthPixels, system.screen.heightPixels};
  return {headless::Monitor{screen, screen}};
}

long long OverlapArea(const Rect& a, const Rect& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// Squared gap between two rectangles; 0 when they touch or overlap.
long long GapSquared(const Rect& a, const Rect& b) {
  const long long dx = std::max({0, b.left - a.right, a.left - b.right});
  const long long dy = std::max({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

}  // namespace

ScreenInfo GetScreenInfo() { return headless::detail::TheSystem().screen; }

std::optional<Rect> WorkAreaAt(const Rect& bounds) {
  if (headless::detail::TheSystem().workAreaFails) return std::nullopt;
  const std::vector<headless::Monitor> monitors = CurrentMonitors();
  if (monitors.empty()) return std::nullopt;
  const headless::Monitor* best = nullptr;
  long long bestArea = 0;
  for (const auto& monitor : monitors) {
    const long long area = OverlapArea(bounds, monitor.bounds);
    if (area > bestArea) best = &monitor, bestArea = area;
  }
  if (!best) {
    long long nearest = std::numeric_limits<long long>::max();
    for (const auto& monitor : monitors) {
      const long long gap = GapSquared(bounds, monitor.bounds);
      if (gap < nearest) best = &monitor, nearest = gap;
    }
  }
  return best->workArea;
}

Rect VirtualScreen() {
  const std::vector<headless::Monitor> monitors = CurrentMonitors();
  if (monitors.empty()) return {};
  Rect all = monitors.front().bounds;
  for (const auto& monitor : monitors) {
    all.left = std::min(all.left, monitor.bounds.left);
    all.top = std::min(all.top, monitor.bounds.top);
    all.right = std::max(all.right, monitor.bounds.right);
    all.bottom = std::max(all.bottom, monitor.bounds.bottom);
  }
  return all;
}

void Window::CentreOnScreen() {
  const ScreenInfo screen = GetScreenInfo();
  const Rect bounds = Bounds();
  Move((screen.widthPixels - bounds.Width()) / 2, (screen.heightPixels - bounds.Height()) / 2);
}

void Window::BeginSystemMove() {
  ++impl_->systemMoves;
  auto& drop = headless::detail::TheSystem().dragDrop;
  if (!drop) return;
  const auto [left, top] = *drop;
  drop.reset();
  Move(left, top);
}

namespace headless {

void SetMonitors(std::vector<Monitor> monitors) {
  detail::TheSystem().monitors = std::move(monitors);
}

void SetWorkAreaFails(bool fails) { detail::TheSystem().workAreaFails = fails; }

void SetDragDrop(std::optional<std::pair<int, int>> topLeft) {
  detail::TheSystem().dragDrop = topLeft;
}

int SystemMoves(const Window& window) { return detail::ImplOf(window).systemMoves; }

}  // namespace headless

}  // namespace platform
