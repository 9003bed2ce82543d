// The screen's size and logical resolution, the monitors' work areas, the virtual screen.
#include "platform/screen.h"

#include "platform/win32/gdi.h"

namespace platform {

// Answers questions about the displays in pixels, asking the system at each call and keeping
// nothing between calls. A failed query shows in the result: default twips here, no value from
// WorkAreaAt, an empty list from Monitors. AddMonitor fills that list, one call per monitor.
ScreenInfo GetScreenInfo() {
  ScreenInfo info;
  info.widthPixels = GetSystemMetrics(SM_CXSCREEN);
  info.heightPixels = GetSystemMetrics(SM_CYSCREEN);
  const win32::ScreenDc screen;
  if (!screen.get()) return info;  // the defaults: 15 twips per pixel
  const int dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
  // An inch has 1440 twips: 96 dots per inch give 15 twips per pixel, 144 give 10.
  if (dpiX > 0) info.twipsPerPixelX = 1440.0 / dpiX;
  if (dpiY > 0) info.twipsPerPixelY = 1440.0 / dpiY;
  return info;
}

std::optional<Rect> WorkAreaAt(const Rect& bounds) {
  const RECT rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
  // Bounds that touch no monitor still get the work area of the nearest one.
  const HMONITOR monitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!monitor || !GetMonitorInfoW(monitor, &info)) return std::nullopt;
  return Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& b = info.rcMonitor;
    const RECT& w = info.rcWork;
    reinterpret_cast<std::vector<Monitor>*>(list)->push_back(
        Monitor{{b.left, b.top, b.right, b.bottom}, {w.left, w.top, w.right, w.bottom}});
  }
  // TRUE keeps the enumeration going, so a monitor that gives no information is merely left out.
  return TRUE;
}

}  // namespace

std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  if (!EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors)))
    return {};
  return monitors;
}

Rect VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  // The origin can be negative: left -1920 with width 3840 gives right 1920.
  return Rect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
              top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

}  // namespace platform
