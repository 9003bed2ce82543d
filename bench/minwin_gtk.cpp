// The smallest GTK 3 program of the meter's kind, its yardstick on the desktop: one
// undecorated window kept above and out of the task bar, a 250 ms timer, and the GDK
// settings the meter starts with (X11, no GL probing, no accessibility bus). "-q" ends once
// the window has drawn its first frame. "-t" also draws one line of text in the gauge's
// default face (the cost of the text stack alone), "-m" also reads /proc/meminfo each tick
// (the cost of the figure alone): the floors under any meter of this kind.
#include <gtk/gtk.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

bool quitAfterFrame = false;
bool drawText = false;
int meminfo = -1;

gboolean Quit(gpointer) {
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

gboolean Draw(GtkWidget*, cairo_t* cr, gpointer) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  if (drawText) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("ＭＳ ゴシック Bold 9");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, " 45%", -1);
    cairo_set_source_rgb(cr, 1, 1, 1);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
  }
  if (quitAfterFrame) g_idle_add(Quit, nullptr);
  return TRUE;
}

gboolean Tick(gpointer) {
  if (meminfo >= 0) {
    char text[4096];
    [[maybe_unused]] const ssize_t read = pread(meminfo, text, sizeof text, 0);
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    quitAfterFrame |= std::strcmp(argv[i], "-q") == 0;
    drawText |= std::strcmp(argv[i], "-t") == 0;
    if (std::strcmp(argv[i], "-m") == 0) meminfo = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
  }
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
