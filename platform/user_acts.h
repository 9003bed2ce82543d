// The one way a backend reports what the user did to a control: the portable rules decide
// what of it holds (the range, a real change only, the maximum length) and raise the event,
// calling a copy of the handler (it may replace itself, or drop the control).
#pragma once
#include <string>
#include <string_view>

#include "platform/controls.h"

namespace platform {

struct UserActs {
  // A character typed into the box (8 for backspace) before it reaches it, offered to the
  // key filter: whether it goes in.
  static bool KeyPressed(TextBox& box, char32_t character);
  // Of text the user puts into the box, in place of a selection of the given UTF-16 units,
  // what fits under its maximum length (in UTF-16 units, never half a character). The
  // program's own text is not cut.
  static std::string_view Fitting(const TextBox& box, std::string_view adding,
                                  int replacedUnits = 0);
  // The box's whole text after the user's edit.
  static void Edited(TextBox& box, const std::string& text);

  // The user's click left the box at the value; onClick on a change.
  static void Ticked(CheckBox& box, int value);
  // The user chose the item; onChange each time, the same item again too (the user acted
  // again). An index the list does not have is none of the user's choosing.
  static void Chose(ComboList& list, int index);
  // One step up (direction > 0) or down; onChange when the value changed.
  static void Spun(UpDown& spin, int direction);
  // The native control's new position, clamped; onChange when the value changed.
  static void SpunTo(UpDown& spin, long long position);

  static void Clicked(Button& button);
  static void Clicked(Label& label);

  // The label's font was made anew (the window moved to another resolution): a label that
  // follows its text takes its new size.
  static void FontRemade(Label& label);
};

}  // namespace platform
