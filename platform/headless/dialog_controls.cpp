// Text boxes, check boxes, drop-down lists, spin controls and frames as records on their
// window; the keyboard focus; the user's acts on them as tests deliver them.
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control_apply.h"
#include "platform/control_rules.h"
#include "platform/controls.h"
#include "platform/native_side.h"
#include "platform/user_acts.h"
#include "platform/dialog_rules.h"
#include "platform/headless/controls_impl.h"
#include "platform/headless/headless.h"
#include "platform/headless/system.h"
#include "platform/headless/text_metrics.h"

namespace platform {

using headless::detail::Forget;
using headless::detail::ImplOf;
using headless::detail::Live;
using headless::detail::OnWindow;

namespace {

// Backs text boxes, check boxes, drop-down lists, spin controls and frames with registered
// records, and runs the keyboard focus for every kind of control. One tab order serves all
// windows, and one pointer in TheSystem() names the focused control. For a key, PressKey gathers
// the window's stops, lets the portable dialog rules choose one, and then moves the focus or
// clicks; other keys go to the focused control's own handler. Hiding or disabling a focused
// control hands the focus on, while releasing it clears the focus. Typing, ticking, choosing and
// spinning reach the portable side through UserActs.
struct TabStop {
  const void* control;
  const Window* parent;
  headless::detail::TabStopActions actions;
};

// Made at first use and shared by all windows. Pointers to its entries, as WindowStops holds them,
// last only until the next control joins or leaves.
std::vector<TabStop>& TabOrder() {
  static std::vector<TabStop> stops;
  return stops;
}

// Works on code points, not bytes, so a character of several bytes goes as a whole: "aé" is three
// bytes and becomes "a". Empty text stays empty.
void DropLastCharacter(std::string& text) {
  std::vector<char32_t> points = headless::detail::CodePoints(text);
  if (points.empty()) return;
  points.pop_back();
  text.clear();
  for (char32_t point : points) text += headless::detail::Utf8(point);
}

}  // namespace

using headless::detail::Record;
using headless::detail::Registered;

struct TextBox::Impl : Record<TextBox> {};
struct CheckBox::Impl : Record<CheckBox> {};
struct ComboList::Impl : Record<ComboList> {};
struct UpDown::Impl : Record<UpDown> {};
struct Frame::Impl : Record<const Frame> {};

namespace native {

namespace {

// A control that has just been hidden or disabled hands the focus on.
template <typename Impl>
void LeaveFocus(Impl& impl, bool stays) {
  if (!stays) headless::detail::HandOnFocusOf(impl.owner);
}

constexpr int kCheckMark = 17;   // pixels: the box and its gap to the caption
constexpr int kToggleEdge = 4;   // pixels on each side of a toggle's caption
constexpr int kFrameIndent = 8;  // pixels from each corner of a frame to its caption

// Pixels the caption does not get: 8 for a toggle, 4 on each side, and 17 for a check box with its
// mark.
int Beside(const CheckBoxState& state) { return state.pushLike ? 2 * kToggleEdge : kCheckMark; }

}  // namespace

void Place(TextBox::Impl&, const Rect&) {}
void Show(TextBox::Impl& box, bool visible) { LeaveFocus(box, visible); }
void ShowText(TextBox::Impl&, const std::string&) {}
// There is one focus for the whole program, so this takes it from whichever control had it, on
// this window or another.
void Focus(TextBox::Impl& box) { headless::detail::TheSystem().focused = box.owner; }
bool HasFocus(const TextBox::Impl& box) { return headless::detail::TheSystem().focused == box.owner; }

void Place(CheckBox::Impl&, const Rect&) {}
void Show(CheckBox::Impl& box, bool visible) { LeaveFocus(box, visible); }
void ShowValue(CheckBox::Impl&, int) {}
// Disabling counts like hiding, since the check box's stop asks for both before it takes the
// focus.
void Enable(CheckBox::Impl& box, bool enabled) { LeaveFocus(box, enabled); }

int CaptionWidth(CheckBox::Impl& box, const CheckBoxState& state) {
  return headless::detail::CaptionWidthPixels(state.caption, box.parent->Font(), Beside(state));
}

// A toggle adds its edges to the text, so 16 gives 24. A check box is at least as high as its
// mark: 16 gives 17, while two lines of 32 stay 32.
int CaptionHeightAt(CheckBox::Impl& box, const CheckBoxState& state, int width) {
  const int beside = Beside(state);
  const int text = headless::detail::CaptionHeightPixels(state.caption, box.parent->Font(), width, beside);
  return state.pushLike ? text + beside : std::max(text, kCheckMark);
}

void Place(ComboList::Impl&, const Rect&) {}
void Show(ComboList::Impl& list, bool visible) { LeaveFocus(list, visible); }
void AddItem(ComboList::Impl&, const std::string&) {}
void ShowSelection(ComboList::Impl&, int) {}

void Place(UpDown::Impl&, const Rect&) {}
// No focus to hand on: a spin control never joins the tab order.
void Show(UpDown::Impl&, bool) {}
void ShowValue(UpDown::Impl&, int) {}

// The names live in the portable state, where the tests read them.
void ShowAccessible(Label::Impl&, const AccessibleState&) {}
void ShowAccessible(Button::Impl&, const AccessibleState&) {}
void ShowAccessible(TextBox::Impl&, const AccessibleState&) {}
void ShowAccessible(ComboList::Impl&, const AccessibleState&) {}
void ShowAccessible(UpDown::Impl&, const AccessibleState&) {}
void Relate(TextBox::Impl&, Label::Impl&) {}
void Relate(ComboList::Impl&, Label::Impl&) {}
void Relate(UpDown::Impl&, Label::Impl&) {}

void Place(Frame::Impl&, const Rect&) {}

// The caption keeps 8 pixels from each corner, 16 in all.
int CaptionWidth(Frame::Impl& frame, const FrameState& state) {
  return headless::detail::CaptionWidthPixels(state.caption, frame.parent->Font(), 2 * kFrameIndent);
}
void Show(Frame::Impl&, bool) {}

}  // namespace native

namespace native {

// Without a key handler, Space and the arrows do nothing to a text box in PressKey; its characters
// come through Type.
TextBox::Impl* Make(TextBox& box, Window& parent) {
  headless::detail::JoinTabOrder(&box, parent, {[&box] { return box.Visible(); }, {}, false});
  return Registered<TextBox::Impl>(box, parent);
}

// Visible and enabled are asked anew each time the stops are gathered, so a change of either needs
// no update of the tab order.
CheckBox::Impl* Make(CheckBox& box, Window& parent) {
  headless::detail::JoinTabOrder(&box, parent,
                                 {[&box] { return box.Visible() && box.Enabled(); },
                                  [&box](headless::Key key) {
                                    if (key == headless::Key::Space) headless::Click(box);
                                  },
                                  false});
  return Registered<CheckBox::Impl>(box, parent);
}

ComboList::Impl* Make(ComboList& list, Window& parent) {
  headless::detail::JoinTabOrder(
      &list, parent,
      {[&list] { return list.Visible(); },
       [&list](headless::Key key) {
         // As the closed list does: the next or the previous item, the first from none.
         const int at = list.Selected();
         // A negative index means that nothing is selected, so Down goes to item 0; from item 2 it
         // asks for item 3.
         if (key == headless::Key::Down) headless::Choose(list, at < 0 ? 0 : at + 1);
         // Up needs an item above: from item 0, or from none, it does nothing.
         if (key == headless::Key::Up && at > 0) headless::Choose(list, at - 1);
       },
       false});
  return Registered<ComboList::Impl>(list, parent);
}

// Neither a spin control nor a frame becomes a tab stop; they are only registered.
UpDown::Impl* Make(UpDown& spin, Window& parent) { return Registered<UpDown::Impl>(spin, parent); }
Frame::Impl* Make(Frame& frame, Window& parent) { return Registered<Frame::Impl>(frame, parent); }

}  // namespace native

// Releasing a focused control leaves the window without focus, unlike hiding it, which moves the
// focus to the next stop.
void TextBox::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }
void CheckBox::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }
void ComboList::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }
void UpDown::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }
void Frame::Release::operator()(Impl* impl) const { headless::detail::Release(impl); }

namespace headless {

namespace detail {

// Appends, so the order of making is the order of Tab. The control is known by its address alone,
// which must be the one that Release later passes to LeaveTabOrder.
void JoinTabOrder(const void* control, const Window& parent, TabStopActions actions) {
  TabOrder().push_back({control, &parent, std::move(actions)});
}

// Compares addresses and never looks into the control, so it also serves controls that never
// joined.
void LeaveTabOrder(const void* control) {
  auto& stops = TabOrder();
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [control](const TabStop& stop) { return stop.control == control; }),
              stops.end());
  // The focus must not keep the address of a control that is going away.
  if (TheSystem().focused == control) TheSystem().focused = nullptr;
}

namespace {

// A stop without a canFocus function can always take the focus.
bool CanFocus(const TabStop& stop) { return !stop.actions.canFocus || stop.actions.canFocus(); }

// The stop that has the focus on the window, if any.
const TabStop* FocusedStopOf(const Window& window) {
  // A focus on another window counts as none here, and the answer is then null.
  for (const TabStop& stop : TabOrder())
    if (stop.parent == &window && stop.control == TheSystem().focused) return &stop;
  return nullptr;
}

// A window's stops in order, as the dialog rules see them, and which of them is the given one.
struct WindowStops {
  // Both lists run in step: rules[i] describes stops[i], so an index from the dialog rules, like
  // `at`, is good for either.
  std::vector<const TabStop*> stops;
  std::vector<DialogStop> rules;
  int at = kNoStop;

  // Turns a rule's answer into a control; kNoStop becomes null, which callers test for.
  const void* Control(int index) const {
    return index == kNoStop ? nullptr : stops[static_cast<std::size_t>(index)]->control;
  }
};

// Keeps the window's stops in tab order. With A and C on this window and B on another, asking for
// C gives the stops A, C and at = 1. A null control, or one from another window, leaves `at` at
// kNoStop.
WindowStops StopsOf(const Window& window, const void* control) {
  WindowStops result;
  for (const TabStop& stop : TabOrder()) {
    if (stop.parent != &window) continue;
    // Taken before the stop is added, when the size is still the index it will get.
    if (stop.control == control) result.at = static_cast<int>(result.stops.size());
    const bool push = stop.actions.pushButton;
    // The cast is valid only because push buttons alone set pushButton. The role is read now, so a
    // changed default or cancel button counts from the next key.
    const ButtonRole role =
        push ? RoleOf(*static_cast<const Button*>(stop.control)) : ButtonRole::Normal;
    // Must come before the link's early continue, or the two lists would get out of step.
    result.stops.push_back(&stop);
    if (stop.actions.link) {
      result.rules.push_back(LinkStop(CanFocus(stop)));
      continue;
    }
    result.rules.push_back({.canFocus = CanFocus(stop),
                            .pushButton = push,
                            .isDefault = role == ButtonRole::Default,
                            .isCancel = role == ButtonRole::Cancel});
  }
  return result;
}

// The next stop of the window after the given one (from nowhere: the first) that can take
// the focus, going round; none when no control can.
const void* NextFocus(const Window& window, const void* from, bool backward) {
  const WindowStops stops = StopsOf(window, from);
  return stops.Control(NextStop(stops.rules, stops.at, backward));
}

}  // namespace

// If the focus is not on a usable stop of this window, the rules choose the first one. When they
// find none, the focus stays as it was.
void FocusFirstControlOf(const Window& window) {
  const void*& focused = TheSystem().focused;
  // Shown again, the window keeps the focus where it was on it.
  if (const TabStop* stop = FocusedStopOf(window); stop && CanFocus(*stop)) return;
  const WindowStops stops = StopsOf(window, nullptr);
  if (const void* first = stops.Control(FirstStop(stops.rules))) focused = first;
}

// Does nothing unless the control has the focus, so callers need not ask first.
void HandOnFocusOf(const void* control) {
  const void*& focused = TheSystem().focused;
  if (focused != control) return;
  // The control is still in the tab order, which gives its window and the place to go on from:
  // with B hidden among A, B and C, the focus moves to C if C can take it.
  for (const TabStop& stop : TabOrder()) {
    if (stop.control != control) continue;
    const void* next = NextFocus(*stop.parent, control, false);
    // Going round may lead back to the control itself when it is the only candidate; the focus is
    // then cleared, as it is when there is no next stop.
    focused = next == control ? nullptr : next;
    return;
  }
}

}  // namespace detail

std::vector<TextBox*> TextBoxes(const Window& window) {
  return OnWindow<TextBox, TextBox::Impl>(window);
}

std::vector<CheckBox*> CheckBoxes(const Window& window) {
  return OnWindow<CheckBox, CheckBox::Impl>(window);
}

std::vector<ComboList*> ComboLists(const Window& window) {
  return OnWindow<ComboList, ComboList::Impl>(window);
}

std::vector<UpDown*> UpDowns(const Window& window) {
  return OnWindow<UpDown, UpDown::Impl>(window);
}

std::vector<const Frame*> Frames(const Window& window) {
  return OnWindow<const Frame, Frame::Impl>(window);
}

Rect BoundsOf(const TextBox& box) { return NativeSide::StateOf(box).bounds; }
Rect BoundsOf(const CheckBox& box) { return NativeSide::StateOf(box).bounds; }
Rect BoundsOf(const ComboList& list) { return NativeSide::StateOf(list).bounds; }
Rect BoundsOf(const UpDown& spin) { return NativeSide::StateOf(spin).bounds; }
Rect BoundsOf(const Frame& frame) { return NativeSide::StateOf(frame).bounds; }
const TextBoxStyle& StyleOf(const TextBox& box) { return NativeSide::StateOf(box).style; }
std::string CaptionOf(const CheckBox& box) { return NativeSide::StateOf(box).caption; }
bool IsPushLike(const CheckBox& box) { return NativeSide::StateOf(box).pushLike; }
std::string CaptionOf(const Frame& frame) { return NativeSide::StateOf(frame).caption; }
// Null when nothing has the focus; otherwise an address to compare with a control's.
const void* FocusedControl() { return detail::TheSystem().focused; }

// Types at the end of the text, one code point at a time, so the key filter sees each and may
// refuse it without stopping the rest.
void Type(TextBox& box, const std::string& text) {
  if (StyleOf(box).readOnly) return;
  for (char32_t point : detail::CodePoints(text)) {
    // The filter may drop the box (or its window): nothing of it is held across the call.
    if (!UserActs::KeyPressed(box, point)) continue;
    // Read after the filter has run, so a change it made to the text is kept.
    std::string now = box.Text();
    if (point == U'\b') DropLastCharacter(now);
    else now += UserActs::Fitting(box, detail::Utf8(point));
    // Each accepted character is an edit of its own: "abc" makes three.
    UserActs::Edited(box, now);
  }
}

// A read-only box refuses pasting as the system's edit control does.
void Paste(TextBox& box, const std::string& text) {
  if (StyleOf(box).readOnly) return;
  // The whole text is one edit, cut to what fits, and does not pass the key filter that Type asks.
  UserActs::Edited(box, box.Text() + std::string(UserActs::Fitting(box, text)));
}

// Any value but 0 counts as ticked, so 0 becomes 1, and 1 or 2 becomes 0.
void Click(CheckBox& box) { UserActs::Ticked(box, box.Value() == 0 ? 1 : 0); }

void Choose(ComboList& list, int index) { UserActs::Chose(list, index); }

// One act for each press: -3 makes three calls, 0 makes none.
void Spin(UpDown& spin, int steps) {
  for (int press = 0; press < std::abs(steps); ++press) UserActs::Spun(spin, steps);
}

namespace {

// The index must belong to a push button, as the cast relies on it; kNoStop gives null. The const
// is cast away because the tab order keeps bare const addresses, while a click needs the button
// itself.
Button* ButtonAt(const detail::WindowStops& stops, int index) {
  return static_cast<Button*>(const_cast<void*>(stops.Control(index)));
}

}  // namespace

// Acts on one window: a focus elsewhere counts as none. `focused` points into the tab order, so it
// must not be used once a handler has run.
void PressKey(Window& window, Key key) {
  const TabStop* focused = detail::FocusedStopOf(window);
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
      // Without a stop that can take it, the focus stays where it is.
      if (const void* next =
              detail::NextFocus(window, focused ? focused->control : nullptr, key == Key::ShiftTab))
        detail::TheSystem().focused = next;
      return;
    case Key::Enter: {
      // The button's address is taken before the click, which may drop the stops.
      const detail::WindowStops stops = detail::StopsOf(window, detail::TheSystem().focused);
      // The button the rules pick comes first; a focused link gets Enter only when there is none.
      if (Button* button = ButtonAt(stops, EnterStop(stops.rules, stops.at))) Click(*button);
      else if (focused && focused->actions.link) {
        const auto onKey = focused->actions.onKey;  // the click may drop the link
        onKey(key);
      }
      return;
    }
    case Key::Escape: {
      // No focus is passed, since Escape looks for the cancel button wherever the focus is.
      const detail::WindowStops stops = detail::StopsOf(window, nullptr);
      if (Button* button = ButtonAt(stops, EscapeStop(stops.rules))) Click(*button);
      return;
    }
    case Key::Space:
    case Key::Up:
    case Key::Down:
      // The handler is copied before the call because dropping the control destroys its stop, and
      // with it the function that would still be running.
      if (focused && focused->actions.onKey) {
        const auto onKey = focused->actions.onKey;  // the key may drop the control
        onKey(key);
      }
      return;
  }
}

// Works out the answer from the current roles and focus at each call, so there is no flag to keep
// up to date. A button that has left the tab order shows no frame.
bool ShowsDefaultFrame(const Button& button) {
  const auto& stops = TabOrder();
  const auto own = std::find_if(stops.begin(), stops.end(),
                                [&](const TabStop& stop) { return stop.control == &button; });
  if (own == stops.end()) return false;
  const detail::WindowStops window = detail::StopsOf(*own->parent, detail::TheSystem().focused);
  return window.Control(DefaultFrameStop(window.rules, window.at)) == &button;
}

}  // namespace headless

}  // namespace platform
