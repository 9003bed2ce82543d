#include "platform/gtk/toolkit.h"

#include <gtk/gtk.h>

namespace platform::gtk {

bool EnsureToolkit() {
  static const bool started = [] {
    // GL probing loads Mesa (and LLVM) for nothing this program draws: some 60 MB resident.
    g_setenv("GDK_GL", "disable", FALSE);
    g_setenv("NO_AT_BRIDGE", "1", FALSE);
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr) != FALSE;
  }();
  return started;
}

}  // namespace platform::gtk
