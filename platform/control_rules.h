// The rules the controls follow on every backend; a backend applies what they decide.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/types.h"

namespace platform {

// Whether a list of the given count has an item at the index.
bool HasItem(int index, int count);
// The index a list selects: an index out of range selects nothing (-1).
int ChoiceOrNone(int index, int count);

// The length of a UTF-8 text in UTF-16 units, as Windows counts a text box's characters.
int Utf16Length(std::string_view text);
// The longest start of the text within the given UTF-16 units, never half a character.
std::string_view CutToUtf16(std::string_view text, int units);

// A label's colour: the top byte is none of its look.
Color LabelColor(Color color);
// The style with its colours as LabelColor keeps them.
LabelStyle WithLabelColors(LabelStyle style);

// The bounds of a label that follows its text, from the text's measured size in pixels: the
// top left stays, and a border takes a pixel on each side.
Rect FittedLabelBounds(const Rect& bounds, bool border, int textWidth, int textHeight);

// The lines of a text: a line feed, a carriage return and the pair of them each end a line,
// and an empty text is one empty line.
std::vector<std::string_view> LinesOf(std::string_view text);

// What a screen reader reads of a control: its own names, with, for a label, its text as
// name, or as value where it is named apart (a value beside a caption), and for a spin
// control its figure as value.
AccessibleState AccessibleOf(const LabelState& label);
AccessibleState AccessibleOf(const UpDownState& spin);
AccessibleState AccessibleOf(const ControlState& control);

}  // namespace platform
