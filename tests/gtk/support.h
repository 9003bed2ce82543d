// What the GTK backend's tests share: pumping until the window manager has answered.
#pragma once
#include <gtk/gtk.h>

#include <functional>

#include "platform/events.h"

namespace gtk_test {

// Dispatches events until the condition holds or five seconds have passed (the window
// manager answers in its own time); whether it holds.
inline bool PumpUntil(const std::function<bool()>& condition) {
  const gint64 deadline = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
  while (!condition()) {
    if (g_get_monotonic_time() > deadline) return false;
    platform::PumpEvents();
    g_usleep(10 * 1000);
  }
  return true;
}

// Presses and releases a key as the user's keyboard does (XTest through xdotool): GDK reads
// the keyboard through XInput 2 and leaves events sent to a window aside. The key goes to
// the window that has the focus.
inline bool PressKey(const char* key) {
  gchar* command = g_strdup_printf("xdotool key %s", key);
  gint status = -1;
  const gboolean ran = g_spawn_command_line_sync(command, nullptr, nullptr, &status, nullptr);
  g_free(command);
  return ran && status == 0;
}

// Whether the window is the active one of the window manager, with the keyboard focus.
inline bool Active(GtkWidget* toplevel) { return gtk_window_is_active(GTK_WINDOW(toplevel)) != FALSE; }

}  // namespace gtk_test
