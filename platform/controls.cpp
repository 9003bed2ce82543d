// The controls' state and rules, the same on every backend: the setters change the state
// and tell the backend what to show (platform/control_apply.h); the getters answer from the
// state. The user's acts come in through UserActs.
#include "platform/controls.h"

#include <utility>

#include "platform/control_apply.h"
#include "platform/control_rules.h"
#include "platform/native_side.h"
#include "platform/user_acts.h"

namespace platform {

namespace {

// What every control does with its place and its visibility: keeps it, and shows it.
template <typename Impl>
void Placed(Impl& impl, ControlState& state, const Rect& bounds) {
  // The state is written before the backend is told, so a getter called while the backend is still
  // placing the control already answers the new bounds.
  state.bounds = bounds;
  native::Place(impl, bounds);
}

// Follows the same order as Placed. TextBox::SetFocus reads the flag kept here, so visibility has
// to change through this function and not by a bare native::Show.
template <typename Impl>
void Shown(Impl& impl, ControlState& state, bool visible) {
  state.visible = visible;
  native::Show(impl, visible);
}

// Shows the program's change with the control's reports of it set aside (UserActs hears
// them as none): a value the program sets raises no event on any backend.
template <typename Apply>
void AsTheProgram(ControlState& state, Apply apply) {
  // The flag's former value is put back rather than a plain false. If one change by the program
  // runs inside another, the inner one restores true and the outer one stays covered until its own
  // apply has returned.
  const bool before = std::exchange(state.programChanging, true);
  apply();
  state.programChanging = before;
}

// A name, description or value of the control's for assistive technology: kept, and told to
// the backend with what the rules make of it.
template <typename Impl, typename State>
void Describe(Impl& impl, State& state, std::string AccessibleState::*field, std::string text) {
  // The member pointer picks which string of AccessibleState is meant, so name, description and
  // value share one path. An unchanged text returns here and the backend hears nothing.
  if (state.accessible.*field == text) return;
  state.accessible.*field = std::move(text);
  // AccessibleOf works out the facts from the whole state, not from the changed field alone,
  // because one fact may depend on another: a label named apart from its text gives that text as
  // its value.
  native::ShowAccessible(impl, AccessibleOf(state));
}

}  // namespace

// The controls share no base class, and each has its own state and Impl types, so the members are
// stamped out by macro. A control listed below needs impl_, a state_ with an accessible field, and
// the matching declarations in its class.
#define TAVIK_ACCESSIBLE(Control)                                                \
  void Control::SetAccessibleName(const std::string& name) {                     \
    Describe(*impl_, state_, &AccessibleState::name, name);             \
  }                                                                              \
  void Control::SetAccessibleDescription(const std::string& description) {       \
    Describe(*impl_, state_, &AccessibleState::description, description); \
  }                                                                              \
  AccessibleState Control::Accessible() const { return AccessibleOf(state_); }
// Takes the label's text as it is at this call; Label::SetText does not touch the name kept here.
// It calls SetAccessibleName, so a control listed for this macro must be listed for
// TAVIK_ACCESSIBLE too.
#define TAVIK_LABELLED(Control)                       \
  void Control::SetLabel(const Label& label) {        \
    SetAccessibleName(label.Text());                  \
    native::Relate(*impl_, NativeSide::Of(label));    \
  }

TAVIK_ACCESSIBLE(Label)
TAVIK_ACCESSIBLE(Button)
TAVIK_ACCESSIBLE(TextBox)
TAVIK_ACCESSIBLE(ComboList)
TAVIK_ACCESSIBLE(UpDown)
TAVIK_LABELLED(TextBox)
TAVIK_LABELLED(ComboList)
TAVIK_LABELLED(UpDown)
#undef TAVIK_ACCESSIBLE
#undef TAVIK_LABELLED

void Label::SetAccessibleValue(const std::string& value) {
  // Outside the macro because Label alone declares this setter; the other controls here have no
  // value set by the program for assistive technology.
  Describe(*impl_, state_, &AccessibleState::value, value);
}

// ---- Label ----

Label::Label(Window& parent, const Rect& bounds, const LabelStyle& style)
    : state_{{bounds}, WithLabelColors(style), ""}, impl_(native::Make(*this, parent)) {
  // The class declares state_ before impl_, so the state is already filled when native::Make
  // receives the label. Refit comes last because measuring needs the finished impl_.
  Refit();
}

// Members go in reverse order of declaration, so impl_ is released while state_ and onClick still
// exist. The order of the members in the class matters for that reason.
Label::~Label() = default;

// Measures the text with the current state and stores the resulting bounds, so Bounds() answers
// the fitted size and not the one asked for. A label without autoSize keeps its given bounds
// untouched.
void Label::Refit() {
  if (!state_.style.autoSize) return;
  const auto [width, height] = native::MeasureText(*impl_, state_);
  state_.bounds = FittedLabelBounds(state_.bounds, state_.style.border, width, height);
  native::Place(*impl_, state_.bounds);
}

void Label::SetBounds(const Rect& bounds) {
  // For a label with autoSize these bounds are only the starting point: Refit reads them back from
  // the state, fits them to the text and places the label a second time.
  Placed(*impl_, state_, bounds);
  Refit();
}

void Label::SetText(const std::string& text) {
  // The same text again (a readout refreshed each tick) costs the window system nothing.
  if (text == state_.text) return;
  // The state must hold the new text before the calls below, since ShowText, AccessibleOf and the
  // measuring in Refit all read it from there.
  state_.text = text;
  native::ShowText(*impl_, state_);
  native::ShowAccessible(*impl_, AccessibleOf(state_));
  Refit();
}

const std::string& Label::Text() const { return state_.text; }
Rect Label::Bounds() const { return state_.bounds; }

void Label::SetBackColor(Color color) {
  state_.style.backColor = LabelColor(color);
  native::Repaint(*impl_);
}

Color Label::BackColor() const {
  // The window's colour is asked for at each call and never stored in the label, so a label
  // without its own colour does not answer an outdated one.
  return state_.style.backColor ? *state_.style.backColor : native::WindowBackColor(*impl_);
}

// A font the system cannot make leaves the old one, as on a surface.
void Label::SetFont(const FontSpec& font) {
  // The backend tries the font while the state still holds the old one. Only on success is the
  // state changed, so Font() keeps answering the font in use, and Refit then measures with the new
  // one.
  if (!native::UseFont(*impl_, state_, font)) return;
  state_.style.font = font;
  Refit();
}

FontSpec Label::Font() const {
  return state_.style.font ? *state_.style.font : native::WindowFont(*impl_);
}

void Label::SetVisible(bool visible) { Shown(*impl_, state_, visible); }

bool Label::Visible() const { return state_.visible; }
bool Label::HasFocus() const { return native::HasFocus(*impl_); }

// ---- Push button and icon ----

Button::Button(Window& parent, const Rect& bounds, const std::string& caption, bool isDefault)
    : Button(parent, bounds, caption, isDefault ? ButtonRole::Default : ButtonRole::Normal) {}

Button::Button(Window& parent, const Rect& bounds, const std::string& caption, ButtonRole role)
    : state_{{bounds}, caption, role}, impl_(native::Make(*this, parent)) {}

Button::~Button() = default;

void Button::SetBounds(const Rect& bounds) { Placed(*impl_, state_, bounds); }
Rect Button::Bounds() const { return state_.bounds; }

void Button::SetVisible(bool visible) { Shown(*impl_, state_, visible); }

bool Button::Visible() const { return state_.visible; }

ProgramIcon::ProgramIcon(Window& parent, const Rect& bounds)
    : state_{bounds}, impl_(native::Make(*this, parent)) {}

ProgramIcon::~ProgramIcon() = default;

void ProgramIcon::SetBounds(const Rect& bounds) { Placed(*impl_, state_, bounds); }
Rect ProgramIcon::Bounds() const { return state_.bounds; }

// ---- Text box ----

TextBox::TextBox(Window& parent, const Rect& bounds, const TextBoxStyle& style)
    : state_{{bounds}, style, ""}, impl_(native::Make(*this, parent)) {}

TextBox::~TextBox() = default;

void TextBox::SetBounds(const Rect& bounds) { Placed(*impl_, state_, bounds); }
Rect TextBox::Bounds() const { return state_.bounds; }

// As the system's edit control, text set by the program is not cut to the maximum.
void TextBox::SetText(const std::string& text) {
  // The text is stored here because Edited ignores the backend's report while the program is
  // changing the box. Fitting lets the text through whole for the same reason.
  state_.text = text;
  AsTheProgram(state_, [&] { native::ShowText(*impl_, text); });
}

std::string TextBox::Text() const { return state_.text; }

// A hidden box takes no focus: the keys would go where nobody sees them.
void TextBox::SetFocus() {
  if (state_.visible) native::Focus(*impl_);
}

bool TextBox::HasFocus() const { return native::HasFocus(*impl_); }

void TextBox::SetVisible(bool visible) { Shown(*impl_, state_, visible); }

bool TextBox::Visible() const { return state_.visible; }

// ---- Check box ----

CheckBox::CheckBox(Window& parent, const Rect& bounds, const std::string& caption, bool pushLike)
    : state_{{bounds}, caption, pushLike}, impl_(native::Make(*this, parent)) {}

CheckBox::~CheckBox() = default;

void CheckBox::SetBounds(const Rect& bounds) { Placed(*impl_, state_, bounds); }
Rect CheckBox::Bounds() const { return state_.bounds; }

void CheckBox::SetValue(int value) {
  // Any number other than 0 counts as checked, so -1 is kept and shown as 1. Ticked reduces its
  // value the same way, which makes the two comparable.
  state_.value = value != 0 ? 1 : 0;
  AsTheProgram(state_, [&] { native::ShowValue(*impl_, state_.value); });
}

int CheckBox::Value() const { return state_.value; }

void CheckBox::SetEnabled(bool enabled) {
  // Ticked reads this flag as well, so a click reported for a disabled box changes nothing and
  // raises no event.
  state_.enabled = enabled;
  native::Enable(*impl_, enabled);
}

bool CheckBox::Enabled() const { return state_.enabled; }

void CheckBox::SetVisible(bool visible) { Shown(*impl_, state_, visible); }

bool CheckBox::Visible() const { return state_.visible; }

// ---- Drop-down list ----

ComboList::ComboList(Window& parent, const Rect& bounds)
    : state_{{bounds}, {}, -1}, impl_(native::Make(*this, parent)) {}

ComboList::~ComboList() = default;

void ComboList::SetBounds(const Rect& bounds) { Placed(*impl_, state_, bounds); }
Rect ComboList::Bounds() const { return state_.bounds; }

int ComboList::AddItem(const std::string& text, std::int32_t data) {
  // The state's list and the backend's must stay in the same order, since an index from the
  // backend is used directly in state_.items. The first item added gets index 0; the selection
  // kept in the state does not move.
  state_.items.emplace_back(text, data);
  AsTheProgram(state_, [&] { native::AddItem(*impl_, text); });
  return Count() - 1;
}

int ComboList::Count() const { return static_cast<int>(state_.items.size()); }

std::string ComboList::ItemText(int index) const {
  // The range is checked before the cast to an unsigned type. Text() relies on this check: with
  // nothing selected it passes -1 and gets an empty string.
  return HasItem(index, Count()) ? state_.items[static_cast<std::size_t>(index)].first : "";
}

std::int32_t ComboList::ItemData(int index) const {
  // An index out of range answers 0, which a caller cannot tell from an item whose number is 0.
  return HasItem(index, Count()) ? state_.items[static_cast<std::size_t>(index)].second : 0;
}

void ComboList::Select(int index) {
  // The backend is shown the index as settled here, not as given: with 3 items, Select(3) stores
  // and shows -1.
  state_.selected = ChoiceOrNone(index, Count());
  AsTheProgram(state_, [&] { native::ShowSelection(*impl_, state_.selected); });
}

int ComboList::Selected() const { return state_.selected; }
std::string ComboList::Text() const { return ItemText(state_.selected); }

void ComboList::SetVisible(bool visible) { Shown(*impl_, state_, visible); }

bool ComboList::Visible() const { return state_.visible; }

// ---- Spin control ----

UpDown::UpDown(Window& parent, const Rect& bounds, int minimum, int maximum, int step)
    : state_{{bounds}, {minimum, maximum, step}}, impl_(native::Make(*this, parent)) {}

UpDown::~UpDown() = default;

void UpDown::SetBounds(const Rect& bounds) { Placed(*impl_, state_, bounds); }
Rect UpDown::Bounds() const { return state_.bounds; }

void UpDown::SetValue(int value) {
  state_.spin.Set(value);
  // The backend gets the value read back from the spin state, after clamping: with a range of 1 to
  // 10, SetValue(15) shows 10.
  AsTheProgram(state_, [&] { native::ShowValue(*impl_, state_.spin.Value()); });
  native::ShowAccessible(*impl_, AccessibleOf(state_));
}

int UpDown::Value() const { return state_.spin.Value(); }
int UpDown::Minimum() const { return state_.spin.Minimum(); }
int UpDown::Maximum() const { return state_.spin.Maximum(); }

void UpDown::SetVisible(bool visible) { Shown(*impl_, state_, visible); }

bool UpDown::Visible() const { return state_.visible; }

// ---- Frame ----

Frame::Frame(Window& parent, const Rect& bounds, const std::string& caption)
    : state_{{bounds}, caption}, impl_(native::Make(*this, parent)) {}

Frame::~Frame() = default;

void Frame::SetBounds(const Rect& bounds) { Placed(*impl_, state_, bounds); }
Rect Frame::Bounds() const { return state_.bounds; }

void Frame::SetVisible(bool visible) { Shown(*impl_, state_, visible); }

bool Frame::Visible() const { return state_.visible; }

// ---- The user's acts ----

namespace {

// Calls a copy of the handler: it may replace itself, or drop the control.
template <typename Handler>
void Raise(const Handler& handler) {
  // A handler that was not set tests false and nothing is called. Since the handler may destroy
  // the control, each act below calls Raise as its last step and touches the control no more.
  if (const Handler copy = handler) copy();
}

}  // namespace

bool UserActs::KeyPressed(TextBox& box, char32_t character) {
  // The filter is copied for the same reason as in Raise. Without a filter every character is let
  // through.
  const auto filter = box.onKeyPress;
  return !filter || filter(character);
}

std::string_view UserActs::Fitting(const TextBox& box, std::string_view adding,
                                   int replacedUnits) {
  const int limit = box.state_.style.maxLength;
  // A limit of 0 or less means no maximum. The answer is then the caller's own view, so the bytes
  // behind adding must outlive its use.
  if (limit <= 0 || box.state_.programChanging) return adding;
  // The room left is counted in UTF-16 units, and the selection about to be replaced gives its
  // units back. With a limit of 10, a text of 8 and 3 units replaced, 10 - 8 + 3 leaves room for
  // 5.
  return CutToUtf16(adding, limit - Utf16Length(box.state_.text) + replacedUnits);
}

void UserActs::Edited(TextBox& box, const std::string& text) {
  if (!box.state_.programChanging) box.state_.text = text;
}

void UserActs::Ticked(CheckBox& box, int value) {
  const int next = value != 0 ? 1 : 0;
  // A report of the value already held is dropped, so onClick runs once for each real change even
  // if the backend reports it twice.
  if (box.state_.programChanging || !box.state_.enabled || next == box.state_.value) return;
  box.state_.value = next;
  Raise(box.onClick);
}

void UserActs::Chose(ComboList& list, int index) {
  // Unlike Ticked, this does not compare with the former choice: choosing the selected item again
  // raises onChange too. An index without an item is ignored, so the user's act cannot clear the
  // selection.
  if (list.state_.programChanging || !HasItem(index, list.Count())) return;
  list.state_.selected = index;
  Raise(list.onChange);
}

// A figure the user changed is told to assistive technology before the handlers run.
void UserActs::Spun(UpDown& spin, int direction) {
  // The flag is tested first, so Spin is not even called during a change by the program and the
  // figure stays as it is. When Spin answers false, nothing is announced and no handler runs.
  if (spin.state_.programChanging || !spin.state_.spin.Spin(direction)) return;
  native::ShowAccessible(*spin.impl_, AccessibleOf(spin.state_));
  Raise(spin.onChange);
}

// As Spun, but for a backend that reports the position reached instead of a direction; Take brings
// it into the spin state and answers whether to go on.
void UserActs::SpunTo(UpDown& spin, long long position) {
  if (spin.state_.programChanging || !spin.state_.spin.Take(position)) return;
  native::ShowAccessible(*spin.impl_, AccessibleOf(spin.state_));
  Raise(spin.onChange);
}

void UserActs::Clicked(Button& button) { Raise(button.onClick); }
void UserActs::Clicked(Label& label) { Raise(label.onClick); }
// The label's text and style stay as they are; only the size is measured anew, and only for a
// label with autoSize.
void UserActs::FontRemade(Label& label) { label.Refit(); }

}  // namespace platform
