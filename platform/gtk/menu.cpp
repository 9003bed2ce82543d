// The pop-up menu: a GtkMenu at the pointer or a given point, its toggles check items,
// waited for in a nested loop of the main context until it closes.
#include "platform/menu.h"

#include "platform/gtk/events_impl.h"
#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"

namespace platform {

namespace {

struct MenuRun {
  std::optional<int> chosen;
  bool closed = false;
};

struct ItemChoice {
  MenuRun* run;
  int index;
};

void Activated(GtkMenuItem*, gpointer data) {
  const auto* choice = static_cast<ItemChoice*>(data);
  choice->run->chosen = choice->index;
}

void Deactivated(GtkMenuShell*, gpointer data) { static_cast<MenuRun*>(data)->closed = true; }

}  // namespace

std::optional<int> ShowPopupMenu(Window& owner, const std::vector<MenuItem>& items,
                                 std::optional<Point> at) {
  Window::Impl& window = gtk::ImplOf(owner);
  if (!gtk::EnsureToolkit() || !window.window) return std::nullopt;
  MenuRun run;
  std::vector<ItemChoice> choices(items.size());
  GtkWidget* menu = gtk_menu_new();
  g_object_ref_sink(menu);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    GtkWidget* entry = nullptr;
    if (item.separator) {
      entry = gtk_separator_menu_item_new();
    } else {
      // A toggle is a check item in both states, so that assistive technology reads it as
      // one; the other items stay plain.
      const std::string caption = gtk::Mnemonic(item.caption);
      if (item.checkable || item.checked) {
        entry = gtk_check_menu_item_new_with_mnemonic(caption.c_str());
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(entry), item.checked);
      } else {
        entry = gtk_menu_item_new_with_mnemonic(caption.c_str());
      }
      gtk_widget_set_sensitive(entry, item.enabled);
      choices[i] = ItemChoice{&run, static_cast<int>(i)};
      g_signal_connect(entry, "activate", G_CALLBACK(Activated), &choices[i]);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
  gtk::EnsureDialogStyle();
  gtk_style_context_add_class(gtk_widget_get_style_context(menu), "tavik-dialog");
  gtk_widget_show_all(menu);
  gtk_menu_attach_to_widget(GTK_MENU(menu), window.window, nullptr);
  g_signal_connect(menu, "deactivate", G_CALLBACK(Deactivated), &run);

  GdkEvent* trigger = gtk_get_current_event();
  GdkWindow* native = gtk_widget_get_window(window.window);
  if (at && native) {
    // Asked for by a key: at the point, given on the screen, from the owner's origin.
    int originX = 0, originY = 0;
    gdk_window_get_origin(native, &originX, &originY);
    const GdkRectangle place{at->x - originX, at->y - originY, 1, 1};
    gtk_menu_popup_at_rect(GTK_MENU(menu), native, &place, GDK_GRAVITY_NORTH_WEST,
                           GDK_GRAVITY_NORTH_WEST, trigger);
  } else if (trigger) {
    gtk_menu_popup_at_pointer(GTK_MENU(menu), trigger);
  } else {
    // Called outside an event: at the pointer's place on the owner.
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    int x = 0, y = 0;
    if (native && pointer) gdk_window_get_device_position(native, pointer, &x, &y, nullptr);
    const GdkRectangle pointerAt{x, y, 1, 1};
    if (native) gtk_menu_popup_at_rect(GTK_MENU(menu), native, &pointerAt, GDK_GRAVITY_NORTH_WEST,
                                       GDK_GRAVITY_NORTH_WEST, nullptr);
  }
  if (trigger) gdk_event_free(trigger);
  // A menu that could not take the pointer and keyboard closes at once.
  if (!gtk_widget_get_visible(menu)) run.closed = true;
  while (!run.closed && !gtk::QuitRequested()) g_main_context_iteration(nullptr, TRUE);
  g_signal_handlers_disconnect_by_data(menu, &run);
  gtk_widget_destroy(menu);
  g_object_unref(menu);
  if (!run.chosen) return std::nullopt;
  const MenuItem& item = items[static_cast<std::size_t>(*run.chosen)];
  if (item.separator || !item.enabled) return std::nullopt;
  return run.chosen;
}

}  // namespace platform
