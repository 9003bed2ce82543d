// The native side of the portable objects, for the backend's tests.
#pragma once
#include <gtk/gtk.h>

#include "platform/controls.h"
#include "platform/window.h"

namespace platform::gtk {

GtkWidget* NativeHandle(const Window& window);
GtkWidget* NativeHandle(const Button& button);
GtkWidget* NativeHandle(const TextBox& box);
GtkWidget* NativeHandle(const CheckBox& box);
GtkWidget* NativeHandle(const ComboList& list);
GtkWidget* NativeHandle(const UpDown& spin);
// The key of a drawn label's text on its widget (g_object_get_data).
inline constexpr char kLabelTextKey[] = "tavik-label-text";
// And the font it draws it in (pango_font_description_to_string), and whether it has a border.
inline constexpr char kLabelFontKey[] = "tavik-label-font";
inline constexpr char kLabelBorderKey[] = "tavik-label-border";
// A pixel of the window's image, 0x00BBGGRR.
Color ImagePixel(const Window& window, int x, int y);

}  // namespace platform::gtk
