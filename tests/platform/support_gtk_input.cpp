// The GTK backend's user: key events made as GDK makes them of the keyboard's, handed to the
// toolkit's own dispatch (gtk_main_do_event), which takes them through the window to its
// focused widget.
#include <gtk/gtk.h>

#include "platform/events.h"
#include "platform/gtk/native_handle.h"
#include "user_input.h"

namespace platform_test {

namespace {

// Typed characters go through the toolkit's own input method, whatever the desktop's is.
const bool kSimpleInputMethod = [] {
  // Runs while statics are initialised, before main and so before a gtk_init called from there;
  // TRUE replaces a value the desktop has already set.
  g_setenv("GTK_IM_MODULE", "gtk-im-context-simple", TRUE);
  return true;
}();

// Builds one key event and dispatches it before returning. A toplevel that isn't realised has no
// GdkWindow, and the key is then dropped silently.
void Send(GtkWidget* toplevel, GdkEventType type, guint keyval, GdkModifierType state) {
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (!window) return;
  GdkDisplay* display = gdk_window_get_display(window);
  GdkEvent* event = gdk_event_new(type);
  // gdk_event_free releases the event's window, so the event needs a reference of its own.
  event->key.window = GDK_WINDOW(g_object_ref(window));
  event->key.send_event = FALSE;
  event->key.time = GDK_CURRENT_TIME;
  event->key.keyval = keyval;
  event->key.state = state;
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  // A keyval the layout has no key for is still sent, with the hardware code left at 0; otherwise
  // the first matching key is used.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys,
                                        &count) &&
      count > 0) {
    event->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    event->key.group = static_cast<guint8>(keys[0].group);
  }
  g_free(keys);
  gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void Key(platform::Window& window, guint keyval, GdkModifierType state = GdkModifierType(0)) {
  GtkWidget* toplevel = platform::gtk::NativeHandle(window);
  Send(toplevel, GDK_KEY_PRESS, keyval, state);
  Send(toplevel, GDK_KEY_RELEASE, keyval, state);
  platform::PumpEvents();
}

// Showing and pumping come first because Send needs the toplevel's GdkWindow; the second pump
// settles the focus change before a key follows.
void Focus(platform::Window& window, GtkWidget* control) {
  window.Show();
  platform::PumpEvents();
  gtk_widget_grab_focus(control);
  platform::PumpEvents();
}

}  // namespace

void TypeInto(platform::Window& window, platform::TextBox& box, const std::string& text) {
  Focus(window, platform::gtk::NativeHandle(box));
  // Steps by code point, not byte: "é" is two bytes but one key. The text must be valid UTF-8 and
  // ends at its first NUL.
  for (const char* at = text.c_str(); *at; at = g_utf8_next_char(at)) {
    const gunichar point = g_utf8_get_char(at);
    Key(window, point == '\b' ? GDK_KEY_BackSpace : gdk_unicode_to_keyval(point));
  }
}

void SpinBy(platform::Window& window, platform::UpDown& spin, int steps) {
  Focus(window, platform::gtk::NativeHandle(spin));
  // The sign picks the key and the magnitude the count: -3 presses Down three times, 0 presses
  // nothing.
  for (int press = 0; press < (steps < 0 ? -steps : steps); ++press)
    Key(window, steps > 0 ? GDK_KEY_Up : GDK_KEY_Down);
}

void ChooseItem(platform::Window& window, platform::ComboList& list, int index) {
  Focus(window, platform::gtk::NativeHandle(list));
  // The selection is read again after each key. The guard ends the loop when the index can't be
  // reached: with three items, after four presses.
  for (int guard = 0; list.Selected() != index && guard < list.Count() + 1; ++guard)
    Key(window, list.Selected() < index ? GDK_KEY_Down : GDK_KEY_Up);
}

void Tick(platform::Window& window, platform::CheckBox& box) {
  Focus(window, platform::gtk::NativeHandle(box));
  Key(window, GDK_KEY_space);
}

void PressDialogKey(platform::Window& window, DialogKey key) {
  switch (key) {
    case DialogKey::Tab: Key(window, GDK_KEY_Tab); break;
    // GDK reports Tab with Shift held as a keyval of its own, so the modifier alone on GDK_KEY_Tab
    // would not match a real key press.
    case DialogKey::ShiftTab: Key(window, GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK); break;
    case DialogKey::Enter: Key(window, GDK_KEY_Return); break;
    case DialogKey::Escape: Key(window, GDK_KEY_Escape); break;
    case DialogKey::Space: Key(window, GDK_KEY_space); break;
  }
}

}  // namespace platform_test
