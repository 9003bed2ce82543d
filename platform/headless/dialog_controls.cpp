// Text boxes, check boxes, drop-down lists, spin controls and frames as records on their
// window; the keyboard focus; the user's acts on them as tests deliver them.
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control_rules.h"
#include "platform/controls.h"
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

struct TabStop {
  const void* control;
  const Window* parent;
  headless::detail::TabStopActions actions;
};

std::vector<TabStop>& TabOrder() {
  static std::vector<TabStop> stops;
  return stops;
}

void DropLastCharacter(std::string& text) {
  std::vector<char32_t> points = headless::detail::CodePoints(text);
  if (points.empty()) return;
  points.pop_back();
  text.clear();
  for (char32_t point : points) text += headless::detail::Utf8(point);
}

}  // namespace

struct TextBox::Impl {
  TextBox* owner;
  const Window* parent;
  Rect bounds;
  TextBoxStyle style;
  std::string text;
  bool visible = true;

  // What of the given text fits under the maximum length.
  std::string_view Fitting(std::string_view adding) const {
    if (style.maxLength <= 0) return adding;
    return CutToUtf16(adding, style.maxLength - Utf16Length(text));
  }
};

struct CheckBox::Impl {
  CheckBox* owner;
  const Window* parent;
  Rect bounds;
  std::string caption;
  bool pushLike;
  int value = 0;
  bool enabled = true;
  bool visible = true;
};

struct ComboList::Impl {
  ComboList* owner;
  const Window* parent;
  Rect bounds;
  std::vector<std::pair<std::string, std::int32_t>> items;
  int selected = -1;
  bool visible = true;
};

struct UpDown::Impl {
  UpDown* owner;
  const Window* parent;
  Rect bounds;
  SpinState state;
  bool visible = true;
};

struct Frame::Impl {
  const Frame* owner;
  const Window* parent;
  Rect bounds;
  std::string caption;
  bool visible = true;
};

// ---- Text box ----

TextBox::TextBox(Window& parent, const Rect& bounds, const TextBoxStyle& style)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, style, ""})) {
  Live<Impl>().push_back(impl_.get());
  headless::detail::JoinTabOrder(this, parent, {[this] { return impl_->visible; }, {}, false});
}

TextBox::~TextBox() {
  headless::detail::LeaveTabOrder(this);
  Forget(impl_.get());
}

// As the system's edit control, text set by the program is not cut to the maximum.
void TextBox::SetText(const std::string& text) { impl_->text = text; }
std::string TextBox::Text() const { return impl_->text; }
// A hidden box takes no focus.
void TextBox::SetFocus() {
  if (impl_->visible) headless::detail::TheSystem().focused = this;
}
bool TextBox::HasFocus() const { return headless::detail::TheSystem().focused == this; }
void TextBox::SetBounds(const Rect& bounds) { impl_->bounds = bounds; }
void TextBox::SetVisible(bool visible) {
  impl_->visible = visible;
  if (!visible) headless::detail::HandOnFocusOf(this);
}
bool TextBox::Visible() const { return impl_->visible; }

// ---- Check box ----

CheckBox::CheckBox(Window& parent, const Rect& bounds, const std::string& caption, bool pushLike)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, caption, pushLike})) {
  Live<Impl>().push_back(impl_.get());
  headless::detail::JoinTabOrder(this, parent,
                                 {[this] { return impl_->visible && impl_->enabled; },
                                  [this](headless::Key key) {
                                    if (key == headless::Key::Space) headless::Click(*this);
                                  },
                                  false});
}

CheckBox::~CheckBox() {
  headless::detail::LeaveTabOrder(this);
  Forget(impl_.get());
}

void CheckBox::SetValue(int value) { impl_->value = value != 0 ? 1 : 0; }
int CheckBox::Value() const { return impl_->value; }
void CheckBox::SetEnabled(bool enabled) {
  impl_->enabled = enabled;
  if (!enabled) headless::detail::HandOnFocusOf(this);
}
bool CheckBox::Enabled() const { return impl_->enabled; }
void CheckBox::SetBounds(const Rect& bounds) { impl_->bounds = bounds; }
void CheckBox::SetVisible(bool visible) {
  impl_->visible = visible;
  if (!visible) headless::detail::HandOnFocusOf(this);
}
bool CheckBox::Visible() const { return impl_->visible; }

// ---- Drop-down list ----

ComboList::ComboList(Window& parent, const Rect& bounds)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, {}, -1})) {
  Live<Impl>().push_back(impl_.get());
  headless::detail::JoinTabOrder(
      this, parent,
      {[this] { return impl_->visible; },
       [this](headless::Key key) {
         // As the closed list does: the next or the previous item, the first from none.
         const int at = impl_->selected;
         if (key == headless::Key::Down) headless::Choose(*this, at < 0 ? 0 : at + 1);
         if (key == headless::Key::Up && at > 0) headless::Choose(*this, at - 1);
       },
       false});
}

ComboList::~ComboList() {
  headless::detail::LeaveTabOrder(this);
  Forget(impl_.get());
}

int ComboList::AddItem(const std::string& text, std::int32_t data) {
  impl_->items.emplace_back(text, data);
  return static_cast<int>(impl_->items.size()) - 1;
}

int ComboList::Count() const { return static_cast<int>(impl_->items.size()); }

std::string ComboList::ItemText(int index) const {
  return HasItem(index, Count()) ? impl_->items[static_cast<std::size_t>(index)].first : "";
}

std::int32_t ComboList::ItemData(int index) const {
  return HasItem(index, Count()) ? impl_->items[static_cast<std::size_t>(index)].second : 0;
}

void ComboList::Select(int index) { impl_->selected = ChoiceOrNone(index, Count()); }
int ComboList::Selected() const { return impl_->selected; }
std::string ComboList::Text() const { return ItemText(impl_->selected); }
void ComboList::SetBounds(const Rect& bounds) { impl_->bounds = bounds; }
void ComboList::SetVisible(bool visible) {
  impl_->visible = visible;
  if (!visible) headless::detail::HandOnFocusOf(this);
}
bool ComboList::Visible() const { return impl_->visible; }

// ---- Spin control ----

UpDown::UpDown(Window& parent, const Rect& bounds, int minimum, int maximum, int step)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, {minimum, maximum, step}})) {
  Live<Impl>().push_back(impl_.get());
}

UpDown::~UpDown() { Forget(impl_.get()); }

void UpDown::SetValue(int value) { impl_->state.Set(value); }
int UpDown::Value() const { return impl_->state.Value(); }
int UpDown::Minimum() const { return impl_->state.Minimum(); }
int UpDown::Maximum() const { return impl_->state.Maximum(); }
void UpDown::SetBounds(const Rect& bounds) { impl_->bounds = bounds; }
void UpDown::SetVisible(bool visible) { impl_->visible = visible; }
bool UpDown::Visible() const { return impl_->visible; }

// ---- Frame ----

Frame::Frame(Window& parent, const Rect& bounds, const std::string& caption)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, caption})) {
  Live<Impl>().push_back(impl_.get());
}

Frame::~Frame() { Forget(impl_.get()); }
void Frame::SetBounds(const Rect& bounds) { impl_->bounds = bounds; }
void Frame::SetVisible(bool visible) { impl_->visible = visible; }
bool Frame::Visible() const { return impl_->visible; }

namespace headless {

namespace detail {

void JoinTabOrder(const void* control, const Window& parent, TabStopActions actions) {
  TabOrder().push_back({control, &parent, std::move(actions)});
}

void LeaveTabOrder(const void* control) {
  auto& stops = TabOrder();
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [control](const TabStop& stop) { return stop.control == control; }),
              stops.end());
  if (TheSystem().focused == control) TheSystem().focused = nullptr;
}

namespace {

bool CanFocus(const TabStop& stop) { return !stop.actions.canFocus || stop.actions.canFocus(); }

// The stop that has the focus on the window, if any.
const TabStop* FocusedStopOf(const Window& window) {
  for (const TabStop& stop : TabOrder())
    if (stop.parent == &window && stop.control == TheSystem().focused) return &stop;
  return nullptr;
}

// A window's stops in order, as the dialog rules see them, and which of them is the given one.
struct WindowStops {
  std::vector<const TabStop*> stops;
  std::vector<DialogStop> rules;
  int at = kNoStop;

  const void* Control(int index) const {
    return index == kNoStop ? nullptr : stops[static_cast<std::size_t>(index)]->control;
  }
};

WindowStops StopsOf(const Window& window, const void* control) {
  WindowStops result;
  for (const TabStop& stop : TabOrder()) {
    if (stop.parent != &window) continue;
    if (stop.control == control) result.at = static_cast<int>(result.stops.size());
    const bool push = stop.actions.pushButton;
    const ButtonRole role =
        push ? RoleOf(*static_cast<const Button*>(stop.control)) : ButtonRole::Normal;
    result.stops.push_back(&stop);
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

void FocusFirstControlOf(const Window& window) {
  const void*& focused = TheSystem().focused;
  // Shown again, the window keeps the focus where it was on it.
  if (const TabStop* stop = FocusedStopOf(window); stop && CanFocus(*stop)) return;
  if (const void* first = NextFocus(window, nullptr, false)) focused = first;
}

void HandOnFocusOf(const void* control) {
  const void*& focused = TheSystem().focused;
  if (focused != control) return;
  for (const TabStop& stop : TabOrder()) {
    if (stop.control != control) continue;
    const void* next = NextFocus(*stop.parent, control, false);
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

Rect BoundsOf(const TextBox& box) { return ImplOf<TextBox::Impl>(box).bounds; }
Rect BoundsOf(const CheckBox& box) { return ImplOf<CheckBox::Impl>(box).bounds; }
Rect BoundsOf(const ComboList& list) { return ImplOf<ComboList::Impl>(list).bounds; }
Rect BoundsOf(const UpDown& spin) { return ImplOf<UpDown::Impl>(spin).bounds; }
Rect BoundsOf(const Frame& frame) { return ImplOf<Frame::Impl>(frame).bounds; }
const TextBoxStyle& StyleOf(const TextBox& box) { return ImplOf<TextBox::Impl>(box).style; }
std::string CaptionOf(const CheckBox& box) { return ImplOf<CheckBox::Impl>(box).caption; }
bool IsPushLike(const CheckBox& box) { return ImplOf<CheckBox::Impl>(box).pushLike; }
std::string CaptionOf(const Frame& frame) { return ImplOf<Frame::Impl>(frame).caption; }
const void* FocusedControl() { return detail::TheSystem().focused; }

void Type(TextBox& box, const std::string& text) {
  if (ImplOf<TextBox::Impl>(box).style.readOnly) return;
  for (char32_t point : detail::CodePoints(text)) {
    // The filter may drop the box (or its window): look it up again after each call.
    // A copy, as every handler here: it may replace itself.
    if (const auto filter = box.onKeyPress; filter && !filter(point)) continue;
    TextBox::Impl& impl = ImplOf<TextBox::Impl>(box);
    if (point == U'\b') DropLastCharacter(impl.text);
    else impl.text += impl.Fitting(detail::Utf8(point));
  }
}

// A read-only box refuses pasting as the system's edit control does.
void Paste(TextBox& box, const std::string& text) {
  TextBox::Impl& impl = ImplOf<TextBox::Impl>(box);
  if (impl.style.readOnly) return;
  impl.text += impl.Fitting(text);
}

void Click(CheckBox& box) {
  CheckBox::Impl& impl = ImplOf<CheckBox::Impl>(box);
  if (!impl.enabled) return;
  impl.value = impl.value == 0 ? 1 : 0;
  if (const auto handler = box.onClick) handler();
}

void Choose(ComboList& list, int index) {
  ComboList::Impl& impl = ImplOf<ComboList::Impl>(list);
  if (!HasItem(index, list.Count())) return;  // the user cannot choose what the list does not show
  impl.selected = index;
  if (const auto handler = list.onChange) handler();
}

void Spin(UpDown& spin, int steps) {
  const int direction = steps > 0 ? 1 : -1;
  for (int press = 0; press < std::abs(steps); ++press) {
    if (!ImplOf<UpDown::Impl>(spin).state.Spin(direction)) continue;
    if (const auto handler = spin.onChange) handler();
  }
}

namespace {

Button* ButtonAt(const detail::WindowStops& stops, int index) {
  return static_cast<Button*>(const_cast<void*>(stops.Control(index)));
}

}  // namespace

void PressKey(Window& window, Key key) {
  const TabStop* focused = detail::FocusedStopOf(window);
  switch (key) {
    case Key::Tab:
    case Key::ShiftTab:
      if (const void* next =
              detail::NextFocus(window, focused ? focused->control : nullptr, key == Key::ShiftTab))
        detail::TheSystem().focused = next;
      return;
    case Key::Enter: {
      // The button's address is taken before the click, which may drop the stops.
      const detail::WindowStops stops = detail::StopsOf(window, detail::TheSystem().focused);
      if (Button* button = ButtonAt(stops, EnterStop(stops.rules, stops.at))) Click(*button);
      return;
    }
    case Key::Escape: {
      const detail::WindowStops stops = detail::StopsOf(window, nullptr);
      if (Button* button = ButtonAt(stops, EscapeStop(stops.rules))) Click(*button);
      return;
    }
    case Key::Space:
    case Key::Up:
    case Key::Down:
      if (focused && focused->actions.onKey) {
        const auto onKey = focused->actions.onKey;  // the key may drop the control
        onKey(key);
      }
      return;
  }
}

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
