#include "platform/gtk/toolkit.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <unistd.h>

#include <string>

#include "platform/gtk/events_impl.h"

namespace platform::gtk {

namespace {

bool lost = false;
XIOErrorHandler gdkHandler = nullptr;

// The X server has gone (it ended, or the session with it) without the signal that asks the
// program to end. Xlib answers every later request at once without the server, so the
// windows are asked to close as at a session's end, their places as last known, before GDK's
// own handler reports the loss and ends the process. Never returns.
int OnDisplayLost(Display* display) {
  if (!lost) {
    lost = true;
    CloseEveryWindow();
  }
  if (gdkHandler) gdkHandler(display);
  ::_exit(1);
}

// Where the session has a message bus, a screen reader may listen on its accessibility bus.
// Without one GTK's accessibility bridge would wait for a bus (and try to start one) for
// nobody.
bool SessionHasBus() {
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  const std::string bus = std::string(runtime) + "/bus";
  return ::access(bus.c_str(), F_OK) == 0;
}

}  // namespace

bool EnsureToolkit() {
  static const bool started = [] {
    // GL probing loads Mesa (and LLVM) for nothing this program draws: some 60 MB resident.
    g_setenv("GDK_GL", "disable", FALSE);
    // The fonts' warm-up thread runs beside the making of the first window: an arena of its
    // own, so that neither waits on the other's allocations; no more, or each of the other
    // short-lived threads (Pango's fontconfig ones) would leave an arena resident.
    mallopt(M_ARENA_MAX, 2);
    if (!SessionHasBus()) g_setenv("NO_AT_BRIDGE", "1", FALSE);
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) return false;
    // After GDK's own, which it installs as it opens the display.
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default())) gdkHandler = XSetIOErrorHandler(OnDisplayLost);
    return true;
  }();
  return started;
}

bool DisplayLost() { return lost; }

}  // namespace platform::gtk
