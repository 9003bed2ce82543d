// Dragging the gauge and keeping it inside the work area; the place at start among several
// monitors.
#include "gauge/frm_main.h"

#include <algorithm>

#include "platform/convert.h"
#include "platform/twips.h"

namespace tavik {

using platform::RoundHalfEven;
using platform::TwipsToPixels;

// In an area from 0 to 1920, a window 200 wide at 1800 goes to 1720, and one at -30 goes to 0. The
// near edge is not checked again after the far one, so a window 2000 wide at 10 goes to 1920 -
// 2000 = -80, its left edge outside.
std::pair<int, int> FitInside(int left, int top, int width, int height,
                              const platform::Rect& area) {
  // Each axis is corrected once, the left or top edge first.
  if (left < area.left)
    left = area.left;
  else if (left >= area.right - width)
    left = area.right - width;
  if (top < area.top)
    top = area.top;
  else if (top >= area.bottom - height)
    top = area.bottom - height;
  return {left, top};
}

std::pair<int, int> StartPlace(const platform::Rect& bounds,
                               const std::vector<platform::Monitor>& monitors) {
  const std::pair<int, int> here{bounds.left, bounds.top};
  if (monitors.size() < 2) return here;
  const long long area = static_cast<long long>(bounds.Width()) * bounds.Height();
  // More than half must lie on one monitor: a 100 x 100 gauge with 5000 pixels on each of two
  // gives 2 * 5000 = 10000, which is not above its area, and is pulled in. The test uses the
  // monitor's full bounds, so a gauge lying over a taskbar stays where it was left.
  for (const auto& monitor : monitors)
    if (2 * platform::OverlapArea(bounds, monitor.bounds) > area) return here;
  const platform::Monitor* nearest = platform::NearestMonitor(monitors, bounds);
  if (!nearest) return here;
  return FitInside(bounds.left, bounds.top, bounds.Width(), bounds.Height(), nearest->workArea);
}

namespace {

// Right after a change the work area may still be the old screen's, larger than the new one:
// the monitor's own bounds hold it in either way.
platform::Rect UsableArea(const platform::Monitor& monitor) {
  const platform::Rect& work = monitor.workArea;
  const platform::Rect& whole = monitor.bounds;
  const platform::Rect area{std::max(work.left, whole.left), std::max(work.top, whole.top),
                            std::min(work.right, whole.right), std::min(work.bottom, whole.bottom)};
  // An old work area of 1920 x 1040 on a screen now 1280 x 1024 is cut to 1280 x 1024. When the
  // two do not meet at all, the intersection is empty or inverted and the whole monitor serves
  // instead.
  return area.right <= area.left || area.bottom <= area.top ? whole : area;
}

}  // namespace

std::pair<int, int> BackOnAMonitor(const platform::Rect& bounds,
                                   const std::vector<platform::Monitor>& monitors) {
  const platform::Monitor* monitor = platform::NearestMonitor(monitors, bounds);
  if (!monitor) return {bounds.left, bounds.top};
  return FitInside(bounds.left, bounds.top, bounds.Width(), bounds.Height(), UsableArea(*monitor));
}

void KeepOnAMonitor(platform::Window& window, Overflow overflow) {
  const platform::Rect bounds = window.Bounds();
  const std::vector<platform::Monitor> monitors = platform::Monitors();
  auto [left, top] = BackOnAMonitor(bounds, monitors);
  const platform::Monitor* monitor = platform::NearestMonitor(monitors, bounds);
  // A dialog 900 high at top 50, in an area from 0 to 768, comes back from the fit at 768 - 900 =
  // -132; the maximum puts it at 0, so that the bottom runs over instead of the caption.
  if (overflow == Overflow::CaptionShown && monitor) {
    const platform::Rect area = UsableArea(*monitor);
    left = std::max(left, area.left);
    top = std::max(top, area.top);
  }
  if (left != bounds.left || top != bounds.top) window.Move(left, top);
}

void PlaceOnAMonitor(Settings& settings, const platform::ScreenInfo& screen,
                     const std::vector<platform::Monitor>& monitors) {
  const int left = TwipsToPixels(settings.Left, screen.twipsPerPixelX);
  const int top = TwipsToPixels(settings.Top, screen.twipsPerPixelY);
  const platform::Rect bounds{left, top, left + settings.Size, top + settings.Size};
  // The comparison is in whole pixels. Converting back gives twips of whole pixels only, so
  // rewriting an axis that did not move would lose the remainder the settings held.
  const auto [newLeft, newTop] = StartPlace(bounds, monitors);
  // An axis that stays keeps its twips as loaded.
  if (newLeft != left)
    settings.Left = static_cast<std::int32_t>(RoundHalfEven(newLeft * screen.twipsPerPixelX));
  if (newTop != top)
    settings.Top = static_cast<std::int32_t>(RoundHalfEven(newTop * screen.twipsPerPixelY));
}

platform::Rect GetWorkArea(const platform::Rect& bounds) {
  if (auto area = platform::WorkAreaAt(bounds)) return *area;
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  return {0, 0, screen.widthPixels, screen.heightPixels};
}

void FrmMain::MouseDown(platform::MouseButton button) {
  if (button == platform::MouseButton::Left && !app_.settings.FormFix) DragForm();
}

void FrmMain::MouseUp(platform::MouseButton button) {
  if (button == platform::MouseButton::Right && onPopupMenu) onPopupMenu(std::nullopt);
}

void FrmMain::DragForm() {
  window().BeginSystemMove();
  // These bounds are taken as the place of the drop, so BeginSystemMove must not return before the
  // drag is over.
  const platform::Rect dropped = window().Bounds();
  FitToWorkArea(dropped.left, dropped.top);
}

void FrmMain::FitToWorkArea(int left, int top) {
  const platform::Rect bounds = window().Bounds();
  const int w = bounds.Width(), h = bounds.Height();
  // The work area is looked up for the place asked for, not the present one, so a gauge dropped on
  // another monitor is fitted there and not pulled back.
  const platform::Rect area = GetWorkArea({left, top, left + w, top + h});
  const auto [newLeft, newTop] = FitInside(left, top, w, h, area);
  window().Move(newLeft, newTop);
}

}  // namespace tavik
