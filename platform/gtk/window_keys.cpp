// A window's keyboard: its tab stops in the order of making, the first focus, the dialog's
// Enter and Escape as the portable rules decide them, and the keys the window hears itself.
#include <vector>

#include "platform/dialog_rules.h"
#include "platform/gtk/window_impl.h"

namespace platform {

namespace {

bool IsEnter(guint key) {
  return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter;
}

// The window's tab stops as the dialog rules see them; `at` comes back as the one that holds
// the given focus (a stop's inner widget too).
std::vector<DialogStop> DialogStopsOf(const Window::Impl& impl, GtkWidget* focus, int& at) {
  std::vector<DialogStop> stops;
  at = kNoStop;
  for (const auto& stop : impl.tabStops) {
    if (focus && (focus == stop.widget || gtk_widget_is_ancestor(focus, stop.widget)))
      at = static_cast<int>(stops.size());
    if (stop.link) {
      stops.push_back(LinkStop(gtk_widget_get_visible(stop.widget)));
      continue;
    }
    // Its own visibility: the window's is not yet given when its first focus is chosen.
    stops.push_back({.canFocus = gtk_widget_get_visible(stop.widget) &&
                                 gtk_widget_is_sensitive(stop.widget),
                     .pushButton = stop.pushButton,
                     .isDefault = stop.widget == impl.defaultButton,
                     .isCancel = stop.widget == impl.cancelButton});
  }
  return stops;
}

// Enter presses the focused push button or else the default one, Escape the cancel button,
// as a dialog of the system does. True when the key was the dialog's.
bool HandledAsDialogKey(GtkWidget* widget, GdkEventKey* event, Window::Impl& impl) {
  if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return false;
  const bool escape = event->keyval == GDK_KEY_Escape;
  if (!escape && !IsEnter(event->keyval)) return false;
  int focused = kNoStop;
  const auto stops = DialogStopsOf(impl, gtk_window_get_focus(GTK_WINDOW(widget)), focused);
  const int pressed = escape ? EscapeStop(stops) : EnterStop(stops, focused);
  // The focused button takes Enter itself, as GTK activates it.
  if (pressed != kNoStop && (escape || pressed != focused))
    gtk_button_clicked(GTK_BUTTON(impl.tabStops[static_cast<std::size_t>(pressed)].widget));
  return pressed != kNoStop && (escape || pressed != focused);
}

// The keys a window hears itself, as the portable side names them.
KeyStroke KeyOf(const GdkEventKey& event) {
  KeyStroke press;
  switch (event.keyval) {
    case GDK_KEY_Left: case GDK_KEY_KP_Left: press.key = WindowKey::Left; break;
    case GDK_KEY_Right: case GDK_KEY_KP_Right: press.key = WindowKey::Right; break;
    case GDK_KEY_Up: case GDK_KEY_KP_Up: press.key = WindowKey::Up; break;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: press.key = WindowKey::Down; break;
    case GDK_KEY_Escape: press.key = WindowKey::Escape; break;
    case GDK_KEY_Menu: press.key = WindowKey::Menu; break;
    case GDK_KEY_F10: press.key = WindowKey::F10; break;
    default: press.key = WindowKey::Other; break;
  }
  press.shift = (event.state & GDK_SHIFT_MASK) != 0;
  press.control = (event.state & GDK_CONTROL_MASK) != 0;
  press.alt = (event.state & GDK_MOD1_MASK) != 0;
  return press;
}

}  // namespace

// A dialog's keys first; then the window's own handler. Escape without a cancel button goes
// on to the window.
gboolean gtk::OnWindowKey(GtkWidget* widget, GdkEventKey* event, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  if (impl->options.framed && HandledAsDialogKey(widget, event, *impl)) return TRUE;
  // A copy: the handler may replace itself, or drop the window.
  const auto handler = impl->owner.onKeyDown;
  if (handler && handler(KeyOf(*event))) return TRUE;
  // Escape stays the dialog's: GTK has nothing more to do with it.
  return impl->options.framed && event->keyval == GDK_KEY_Escape;
}

void Window::Impl::AddTabStop(const void* control, GtkWidget* widget, bool pushButton, bool link) {
  tabStops.push_back(TabStop{control, widget, pushButton, link});
  UpdateFocusChain();
}

void Window::Impl::RemoveTabStop(const void* control) {
  std::erase_if(tabStops, [control](const TabStop& stop) { return stop.control == control; });
  UpdateFocusChain();
}

void Window::Impl::UpdateFocusChain() {
  if (!fixed) return;
  // Creation order; GtkFixed's own order would follow the places on the window.
  GList* chain = nullptr;
  for (auto it = tabStops.rbegin(); it != tabStops.rend(); ++it)
    chain = g_list_prepend(chain, it->widget);
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(fixed), chain);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_list_free(chain);
}

void Window::Impl::FocusFirstStop() {
  int none = kNoStop;
  const int first = FirstStop(DialogStopsOf(*this, nullptr, none));
  if (first != kNoStop) gtk_widget_grab_focus(tabStops[static_cast<std::size_t>(first)].widget);
}

}  // namespace platform
