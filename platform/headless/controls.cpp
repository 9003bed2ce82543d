// Labels, buttons and icons as records on their window, clicked by tests.
#include "platform/control_apply.h"
#include "platform/control_rules.h"
#include "platform/controls.h"
#include "platform/native_side.h"
#include "platform/user_acts.h"

#include <cmath>
#include <vector>

#include "platform/headless/controls_impl.h"
#include "platform/headless/headless.h"
#include "platform/headless/system.h"
#include "platform/headless/text_metrics.h"
#include "platform/headless/window_impl.h"

namespace platform {

using headless::detail::Forget;
using headless::detail::ImplOf;
using headless::detail::Live;
using headless::detail::OnWindow;
using headless::detail::Registered;

// Backs labels, buttons and program icons with plain records in place of widgets. Make enters a
// control in the tab order if it can take the focus, then registers its record, and Release undoes
// both. Placing and painting do nothing, because the lookups read bounds, captions and styles from
// the portable state; measuring works from that state and the headless text metrics. Clicks,
// whether from a test or from a key, go through UserActs::Clicked.
struct Label::Impl : headless::detail::Record<Label> {};
struct Button::Impl : headless::detail::Record<Button> {};
struct ProgramIcon::Impl : headless::detail::Record<const ProgramIcon> {};

namespace {
constexpr int kEdge = 4;  // pixels a button or a toggle takes on each side of its caption
}  // namespace

namespace native {

// Nothing is kept here: BoundsOf reads the rectangle from the label's portable state.
void Place(Label::Impl&, const Rect&) {}
// Only hiding matters, and only for the label that has the focus; HandOnFocusOf returns at once
// for any other.
void Show(Label::Impl& label, bool visible) {
  if (!visible) headless::detail::HandOnFocusOf(label.owner);
}
void ShowText(Label::Impl&, const LabelState&) {}
void Repaint(Label::Impl&) {}
// No font is stored, as each measurement looks up the font it needs when it is called.
bool UseFont(Label::Impl&, const LabelState&, const FontSpec&) { return true; }
bool HasFocus(const Label::Impl& label) { return headless::detail::TheSystem().focused == label.owner; }

// The style's own font wins over the window's. Fractions are rounded up so that the text fits its
// box: a width of 40.2 becomes 41.
std::pair<int, int> MeasureText(Label::Impl& label, const LabelState& state) {
  const FontSpec font = state.style.font ? *state.style.font : WindowFont(label);
  return {static_cast<int>(std::ceil(headless::detail::TextWidthPixels(state.text, font))),
          static_cast<int>(std::ceil(headless::detail::TextHeightPixels(state.text, font)))};
}

// A border counts as 2 pixels in all, both sides together.
int CaptionWidth(Label::Impl& label, const LabelState& state) {
  return headless::detail::CaptionWidthPixels(state.text, label.owner->Font(), state.style.border ? 2 : 0);
}

// The border's 2 pixels go into the measurement along with the width, and are then added to the
// height: a text height of 32 gives 34 with a border and 32 without.
int CaptionHeightAt(Label::Impl& label, const LabelState& state, int width) {
  const int edges = state.style.border ? 2 : 0;
  return headless::detail::CaptionHeightPixels(state.text, label.owner->Font(), width, edges) + edges;
}

// Read from the window's image at each call, so a new back colour counts from the next call on.
Color WindowBackColor(const Label::Impl& label) {
  return headless::detail::ImplOf(*label.parent).surface.backColor;
}

FontSpec WindowFont(const Label::Impl& label) { return label.parent->Font(); }

void Place(Button::Impl&, const Rect&) {}

void Show(Button::Impl& button, bool visible) {
  if (!visible) headless::detail::HandOnFocusOf(button.owner);
}

// Measured in the window's font, with 4 pixels on each side, 8 in all.
int CaptionWidth(Button::Impl& button, const ButtonState& state) {
  return headless::detail::CaptionWidthPixels(state.caption, button.parent->Font(), 2 * kEdge);
}

// The 8 pixels count twice, once with the width and once for the edges above and below: a text
// height of 16 gives 24.
int CaptionHeightAt(Button::Impl& button, const ButtonState& state, int width) {
  return headless::detail::CaptionHeightPixels(state.caption, button.parent->Font(), width, 2 * kEdge) +
         2 * kEdge;
}

void Place(ProgramIcon::Impl&, const Rect&) {}

}  // namespace native

namespace native {

// Whether the label is a tab stop is decided here, once, so its style must already be in the
// state. The actions hold the label by reference, so it must keep its address until Release takes
// them out.
Label::Impl* Make(Label& label, Window& parent) {
  if (IsTabStop(NativeSide::StateOf(label).style))
    headless::detail::JoinTabOrder(&label, parent,
                                   {[&label] { return label.Visible(); },
                                    [&label](headless::Key key) {
                                      // PressKey passes Enter on to a link only when the dialog
                                      // rules pick no button for it.
                                      if (key == headless::Key::Space || key == headless::Key::Enter)
                                        headless::Click(label);
                                    },
                                    false, true});
  return Registered<Label::Impl>(label, parent);
}

// The handler knows Space alone, because PressKey finds the button for Enter through the dialog
// rules. The final true marks a push button, and StopsOf casts such a control to Button, so no
// other kind may set it.
Button::Impl* Make(Button& button, Window& parent) {
  headless::detail::JoinTabOrder(&button, parent,
                                 {[&button] { return button.Visible(); },
                                  [&button](headless::Key key) {
                                    if (key == headless::Key::Space) headless::Click(button);
                                  },
                                  true});
  return Registered<Button::Impl>(button, parent);
}

// An icon takes no focus and so never joins the tab order; leaving it on release finds nothing to
// remove.
ProgramIcon::Impl* Make(ProgramIcon& icon, Window& parent) {
  return Registered<ProgramIcon::Impl>(icon, parent);
}

}  // namespace native

// The record must not be null, since its owner is read first, to leave the tab order, before the
// record is deleted.
void Label::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }
void Button::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }
void ProgramIcon::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }

namespace headless {

// In order of creation; the pointers hold only while the labels live.
std::vector<Label*> Labels(const Window& window) { return OnWindow<Label, Label::Impl>(window); }

std::vector<Button*> Buttons(const Window& window) {
  return OnWindow<Button, Button::Impl>(window);
}

std::vector<const ProgramIcon*> Icons(const Window& window) {
  return OnWindow<const ProgramIcon, ProgramIcon::Impl>(window);
}

const LabelStyle& StyleOf(const Label& label) { return NativeSide::StateOf(label).style; }
Rect BoundsOf(const Button& button) { return NativeSide::StateOf(button).bounds; }
std::string CaptionOf(const Button& button) { return NativeSide::StateOf(button).caption; }
bool IsDefault(const Button& button) { return RoleOf(button) == ButtonRole::Default; }
ButtonRole RoleOf(const Button& button) { return NativeSide::StateOf(button).role; }
Rect BoundsOf(const Label& label) { return NativeSide::StateOf(label).bounds; }
Rect BoundsOf(const ProgramIcon& icon) { return NativeSide::StateOf(icon).bounds; }

// The key handlers set up in Make end here too, so a key and a click take the same path.
void Click(Label& label) { UserActs::Clicked(label); }
void Click(Button& button) { UserActs::Clicked(button); }

}  // namespace headless

}  // namespace platform
