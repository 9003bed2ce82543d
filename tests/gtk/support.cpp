// The environment of the GTK tests, set before GTK starts: fixed pixel sizes, no
// accessibility bus, the pickers' settings in memory.
#include <glib.h>

namespace {

const bool kEnvironment = [] {
  g_setenv("GDK_SCALE", "1", TRUE);
  g_setenv("GDK_DPI_SCALE", "1", TRUE);
  g_setenv("NO_AT_BRIDGE", "1", TRUE);
  g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
  return true;
}();

}  // namespace
