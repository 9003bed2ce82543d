// The scripted screen and monitors, and the window moves that depend on them.
#include <algorithm>

#include "platform/headless/system.h"
#include "platform/headless/window_impl.h"
#include "platform/screen.h"

namespace platform {

namespace {

// Answers questions about the screen and its monitors from the scripted system, and turns a system
// move of a window into a scripted drop. The work area, the monitor list and the virtual screen
// all start from CurrentMonitors, which without a scripted list gives one monitor whose work area
// is the whole screen.
std::vector<Monitor> CurrentMonitors() {
  const headless::detail::System& system = headless::detail::TheSystem();
  if (system.monitors) return *system.monitors;
  const Rect screen{0, 0, system.screen.widthPixels, system.screen.heightPixels};
  return {Monitor{screen, screen}};
}

}  // namespace

ScreenInfo GetScreenInfo() { return headless::detail::TheSystem().screen; }

std::optional<Rect> WorkAreaAt(const Rect& bounds) {
  if (headless::detail::TheSystem().workAreaFails) return std::nullopt;
  const std::vector<Monitor> monitors = CurrentMonitors();
  const Monitor* nearest = NearestMonitor(monitors, bounds);
  if (!nearest) return std::nullopt;
  return nearest->workArea;
}

std::vector<Monitor> Monitors() {
  if (headless::detail::TheSystem().workAreaFails) return {};
  return CurrentMonitors();
}

// Not affected by workAreaFails, unlike Monitors and WorkAreaAt.
Rect VirtualScreen() { return BoundsOfAll(CurrentMonitors()); }

void Window::BeginSystemMove() {
  ++impl_->systemMoves;
  auto& drop = headless::detail::TheSystem().dragDrop;
  if (!drop) return;
  const auto [left, top] = *drop;
  // Cleared before Move, so one scripted drop serves one system move even if moving the window
  // leads to another.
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
