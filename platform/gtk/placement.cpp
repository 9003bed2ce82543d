// The screen and its monitors as GDK reports them (work areas from the window manager's
// _NET_WORKAREA), and the window moves that depend on them.
#include <algorithm>

#include <gtk/gtk.h>

#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"
#include "platform/screen.h"

namespace platform {

namespace {

// Turns a size into right and bottom edges that lie just outside the area: x 1920 with width 1280
// gives a right edge of 3200.
Rect ToRect(const GdkRectangle& r) { return Rect{r.x, r.y, r.x + r.width, r.y + r.height}; }

// A display may name no primary monitor; its first one then stands in, and the result is null only
// if there is none at all.
GdkMonitor* PrimaryMonitor(GdkDisplay* display) {
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  return primary ? primary : gdk_display_get_monitor(display, 0);
}

}  // namespace

ScreenInfo GetScreenInfo() {
  ScreenInfo info;
  GdkDisplay* display = gtk::EnsureToolkit() ? gdk_display_get_default() : nullptr;
  GdkMonitor* primary = display ? PrimaryMonitor(display) : nullptr;
  // Without a display or monitor the callers still get usable figures; 15 twips per pixel
  // corresponds to 96 dpi.
  if (!primary) return ScreenInfo{1024, 768, 15, 15};
  GdkRectangle geometry;
  gdk_monitor_get_geometry(primary, &geometry);
  info.widthPixels = geometry.width;
  info.heightPixels = geometry.height;
  // An inch has 1440 twips, so 96 dpi gives 15 and 144 dpi gives 10.
  info.twipsPerPixelX = info.twipsPerPixelY = 1440.0 / gtk::ScreenDpi();
  return info;
}

std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  GdkDisplay* display = gtk::EnsureToolkit() ? gdk_display_get_default() : nullptr;
  if (!display) return monitors;
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle geometry, workArea;
    gdk_monitor_get_geometry(monitor, &geometry);
    gdk_monitor_get_workarea(monitor, &workArea);
    monitors.push_back(Monitor{ToRect(geometry), ToRect(workArea)});
  }
  return monitors;
}

// Monitors are queried afresh on each call, so a changed layout is seen; no nearest monitor means
// no area.
std::optional<Rect> WorkAreaAt(const Rect& bounds) {
  const std::vector<Monitor> monitors = Monitors();
  const Monitor* nearest = NearestMonitor(monitors, bounds);
  if (!nearest) return std::nullopt;
  return nearest->workArea;
}

Rect VirtualScreen() { return BoundsOfAll(Monitors()); }

}  // namespace platform
