// The smallest GTK 3 program of the meter's kind, its yardstick on the desktop: one
// undecorated window kept above and out of the task bar, a 250 ms timer, and the GDK
// settings the meter starts with (X11, no GL probing, no accessibility bus). "-q" ends once
// the window has drawn its first frame.
#include <gtk/gtk.h>

#include <cstring>

namespace {

bool quitAfterFrame = false;

gboolean Quit(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

gboolean Draw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (quitAfterFrame) g_idle_add(Quit, nullptr);
  return TRUE;
}

gboolean Tick(gpointer) { return G_SOURCE_CONTINUE; }

}  // namespace

int main(int argc, char** argv) {
  quitAfterFrame = argc > 1 && std::strcmp(argv[1], "-q") == 0;
  g_setenv("GDK_GL", "disable", FALSE);
  g_setenv("NO_AT_BRIDGE", "1", FALSE);
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) return 1;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* top = GTK_WINDOW(window);
  gtk_window_set_title(top, "minwin");
  gtk_window_set_decorated(top, FALSE);
  gtk_window_set_skip_taskbar_hint(top, TRUE);
  gtk_window_set_keep_above(top, TRUE);
  gtk_window_set_gravity(top, GDK_GRAVITY_STATIC);
  gtk_widget_set_app_paintable(window, TRUE);
  gtk_window_resize(top, 95, 95);
  gtk_window_move(top, 100, 100);
  g_signal_connect(window, "draw", G_CALLBACK(Draw), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  g_timeout_add(250, Tick, nullptr);
  gtk_widget_show(window);
  gtk_main();
  return 0;
}
