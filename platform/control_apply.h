// What a backend does to show a control's state (platform/control_state.h) on its native
// control, and the few things only the native side can answer. The portable code of the
// controls calls these after it changed the state; each backend defines them once.
#pragma once
#include <string>
#include <utility>

#include "platform/controls.h"

namespace platform::native {

// Each control's native part, made for its public object (whose state is set by then) on
// the parent window.
Label::Impl* Make(Label& label, Window& parent);
Button::Impl* Make(Button& button, Window& parent);
ProgramIcon::Impl* Make(ProgramIcon& icon, Window& parent);
TextBox::Impl* Make(TextBox& box, Window& parent);
CheckBox::Impl* Make(CheckBox& box, Window& parent);
ComboList::Impl* Make(ComboList& list, Window& parent);
UpDown::Impl* Make(UpDown& spin, Window& parent);
Frame::Impl* Make(Frame& frame, Window& parent);

void Place(Label::Impl& label, const Rect& bounds);
void Show(Label::Impl& label, bool visible);
void ShowText(Label::Impl& label, const LabelState& state);
// The colours or the alignment changed: draw it anew.
void Repaint(Label::Impl& label);
bool HasFocus(const Label::Impl& label);
// Takes the label's font (none: the window's); false when the system cannot make it.
bool UseFont(Label::Impl& label, const LabelState& state, const FontSpec& font);
// The text's width and height in pixels in the label's font, without the border.
std::pair<int, int> MeasureText(Label::Impl& label, const LabelState& state);
// What a caption needs on its native control, with its border, check mark, edges or a
// frame's indent: its width on one line, and its height at a width (broken into lines where
// it wraps; a frame's caption never wraps, and answers 0).
int CaptionWidth(Label::Impl& label, const LabelState& state);
int CaptionHeightAt(Label::Impl& label, const LabelState& state, int width);
int CaptionWidth(Button::Impl& button, const ButtonState& state);
int CaptionHeightAt(Button::Impl& button, const ButtonState& state, int width);
int CaptionWidth(CheckBox::Impl& box, const CheckBoxState& state);
int CaptionHeightAt(CheckBox::Impl& box, const CheckBoxState& state, int width);
int CaptionWidth(Frame::Impl& frame, const FrameState& state);
Color WindowBackColor(const Label::Impl& label);
FontSpec WindowFont(const Label::Impl& label);

void Place(Button::Impl& button, const Rect& bounds);
void Show(Button::Impl& button, bool visible);

void Place(ProgramIcon::Impl& icon, const Rect& bounds);

void Place(TextBox::Impl& box, const Rect& bounds);
void Show(TextBox::Impl& box, bool visible);
void ShowText(TextBox::Impl& box, const std::string& text);
void Focus(TextBox::Impl& box);
bool HasFocus(const TextBox::Impl& box);

void Place(CheckBox::Impl& box, const Rect& bounds);
void Show(CheckBox::Impl& box, bool visible);
void ShowValue(CheckBox::Impl& box, int value);
void Enable(CheckBox::Impl& box, bool enabled);

void Place(ComboList::Impl& list, const Rect& bounds);
void Show(ComboList::Impl& list, bool visible);
void AddItem(ComboList::Impl& list, const std::string& text);
void ShowSelection(ComboList::Impl& list, int index);

void Place(UpDown::Impl& spin, const Rect& bounds);
void Show(UpDown::Impl& spin, bool visible);
void ShowValue(UpDown::Impl& spin, int value);

// What a screen reader reads of the control changed (a backend that asks when it is read
// only tells listening clients).
void ShowAccessible(Label::Impl& label, const AccessibleState& facts);
void ShowAccessible(Button::Impl& button, const AccessibleState& facts);
void ShowAccessible(TextBox::Impl& box, const AccessibleState& facts);
void ShowAccessible(ComboList::Impl& list, const AccessibleState& facts);
void ShowAccessible(UpDown::Impl& spin, const AccessibleState& facts);
// The label names the control, for a toolkit that relates the two.
void Relate(TextBox::Impl& box, Label::Impl& label);
void Relate(ComboList::Impl& list, Label::Impl& label);
void Relate(UpDown::Impl& spin, Label::Impl& label);

void Place(Frame::Impl& frame, const Rect& bounds);
void Show(Frame::Impl& frame, bool visible);

}  // namespace platform::native
