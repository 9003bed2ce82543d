// The headless backend's user: its scripted acts.
#include "platform/headless/headless.h"
#include "user_input.h"

namespace platform_test {

namespace headless = platform::headless;

void TypeInto(platform::Window&, platform::TextBox& box, const std::string& text) {
  box.SetFocus();
  headless::Type(box, text);
}

void SpinBy(platform::Window&, platform::UpDown& spin, int steps) { headless::Spin(spin, steps); }

// Reaches the list by Tab as a user would, with at most 64 presses, so a list outside the tab
// order can't hang the test.
void ChooseItem(platform::Window& window, platform::ComboList& list, int index) {
  for (int guard = 0; headless::FocusedControl() != &list && guard < 64; ++guard)
    headless::PressKey(window, headless::Key::Tab);
  // PressKey is given the window, not the list, hence the focus loop before this one. Going from
  // item 0 to 2 takes two Downs; with three items an index of 5 is given up after four presses.
  for (int guard = 0; list.Selected() != index && guard < list.Count() + 1; ++guard)
    headless::PressKey(window, list.Selected() < index ? headless::Key::Down : headless::Key::Up);
}

void Tick(platform::Window&, platform::CheckBox& box) { headless::Click(box); }

void PressDialogKey(platform::Window& window, DialogKey key) {
  switch (key) {
    case DialogKey::Tab: headless::PressKey(window, headless::Key::Tab); break;
    case DialogKey::ShiftTab: headless::PressKey(window, headless::Key::ShiftTab); break;
    case DialogKey::Enter: headless::PressKey(window, headless::Key::Enter); break;
    case DialogKey::Escape: headless::PressKey(window, headless::Key::Escape); break;
    case DialogKey::Space: headless::PressKey(window, headless::Key::Space); break;
  }
}

}  // namespace platform_test
