#include "platform/gtk/toolkit.h"

#include <gtk/gtk.h>
#include <malloc.h>

namespace platform::gtk {

bool EnsureToolkit() {
  static const bool started = [] {
    // GL probing loads Mesa (and LLVM) for nothing this program draws: some 60 MB resident.
    g_setenv("GDK_GL", "disable", FALSE);
    // Pango starts fontconfig on a thread of its own: one arena for all, or that thread's
    // malloc arena would stay resident after it ends.
    mallopt(M_ARENA_MAX, 1);
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return started;
}

}  // namespace platform::gtk
