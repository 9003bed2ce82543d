// The user's hand on the controls, as each backend's system delivers it: keys to the focused
// control (Win32: messages to its window; GTK: key events through the toolkit's own
// dispatch; headless: its scripted acts). Each act focuses its control first, then pumps
// the events until they are handled.
#pragma once
#include <string>

#include "platform/controls.h"
#include "platform/window.h"

namespace platform_test {

// Types the text into the box character by character ("\b" is backspace).
void TypeInto(platform::Window& window, platform::TextBox& box, const std::string& text);
// Presses the up arrow (steps > 0) or the down arrow that many times.
void SpinBy(platform::Window& window, platform::UpDown& spin, int steps);
// Presses the down or up arrow on the closed list until the item is selected, one press for
// each item on the way.
void ChooseItem(platform::Window& window, platform::ComboList& list, int index);
// Presses Space on the box.
void Tick(platform::Window& window, platform::CheckBox& box);

enum class DialogKey { Tab, ShiftTab, Enter, Escape, Space };
// The key, to whatever control of the window has the focus.
void PressDialogKey(platform::Window& window, DialogKey key);

}  // namespace platform_test
