// Text boxes, check boxes, drop-down lists, spin controls and frames as records on their
// window; the keyboard focus; the user's acts on them as tests deliver them.
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/controls.h"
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
};

std::vector<TabStop>& TabOrder() {
  static std::vector<TabStop> stops;
  return stops;
}

// Characters as the system's edit control counts them: UTF-16 units.
int Utf16Length(const std::vector<char32_t>& points) {
  int length = 0;
  for (char32_t point : points) length += point >= 0x10000 ? 2 : 1;
  return length;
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

  // Whether one more character fits under the maximum length.
  bool Fits(char32_t point) const {
    if (style.maxLength <= 0) return true;
    const int added = point >= 0x10000 ? 2 : 1;
    return Utf16Length(headless::detail::CodePoints(text)) + added <= style.maxLength;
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
};

struct ComboList::Impl {
  ComboList* owner;
  const Window* parent;
  Rect bounds;
  std::vector<std::pair<std::string, std::int32_t>> items;
  int selected = -1;

  bool InRange(int index) const {
    return index >= 0 && index < static_cast<int>(items.size());
  }
};

struct UpDown::Impl {
  UpDown* owner;
  const Window* parent;
  Rect bounds;
  int minimum;
  int maximum;
  int step;
  int value;

  // A range given upside down still bounds the value.
  int Clamped(long long value) const {
    const long long low = std::min(minimum, maximum), high = std::max(minimum, maximum);
    return static_cast<int>(std::clamp(value, low, high));
  }
};

struct Frame::Impl {
  const Frame* owner;
  const Window* parent;
  Rect bounds;
  std::string caption;
};

// ---- Text box ----

TextBox::TextBox(Window& parent, const Rect& bounds, const TextBoxStyle& style)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, style, ""})) {
  Live<Impl>().push_back(impl_.get());
  headless::detail::JoinTabOrder(this, parent);
}

TextBox::~TextBox() {
  headless::detail::LeaveTabOrder(this);
  Forget(impl_.get());
}

// As the system's edit control, text set by the program is not cut to the maximum.
void TextBox::SetText(const std::string& text) { impl_->text = text; }
std::string TextBox::Text() const { return impl_->text; }
void TextBox::SetFocus() { headless::detail::TheSystem().focused = this; }
bool TextBox::HasFocus() const { return headless::detail::TheSystem().focused == this; }

// ---- Check box ----

CheckBox::CheckBox(Window& parent, const Rect& bounds, const std::string& caption, bool pushLike)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, caption, pushLike})) {
  Live<Impl>().push_back(impl_.get());
  headless::detail::JoinTabOrder(this, parent);
}

CheckBox::~CheckBox() {
  headless::detail::LeaveTabOrder(this);
  Forget(impl_.get());
}

void CheckBox::SetValue(int value) { impl_->value = value != 0 ? 1 : 0; }
int CheckBox::Value() const { return impl_->value; }
void CheckBox::SetEnabled(bool enabled) { impl_->enabled = enabled; }
bool CheckBox::Enabled() const { return impl_->enabled; }

// ---- Drop-down list ----

ComboList::ComboList(Window& parent, const Rect& bounds)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, {}, -1})) {
  Live<Impl>().push_back(impl_.get());
  headless::detail::JoinTabOrder(this, parent);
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
  return impl_->InRange(index) ? impl_->items[static_cast<std::size_t>(index)].first : "";
}

std::int32_t ComboList::ItemData(int index) const {
  return impl_->InRange(index) ? impl_->items[static_cast<std::size_t>(index)].second : 0;
}

void ComboList::Select(int index) { impl_->selected = impl_->InRange(index) ? index : -1; }
int ComboList::Selected() const { return impl_->selected; }
std::string ComboList::Text() const { return ItemText(impl_->selected); }

// ---- Spin control ----

UpDown::UpDown(Window& parent, const Rect& bounds, int minimum, int maximum, int step)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, minimum, maximum, step, 0})) {
  impl_->value = impl_->Clamped(0);
  Live<Impl>().push_back(impl_.get());
}

UpDown::~UpDown() { Forget(impl_.get()); }

void UpDown::SetValue(int value) { impl_->value = impl_->Clamped(value); }
int UpDown::Value() const { return impl_->value; }
int UpDown::Minimum() const { return impl_->minimum; }
int UpDown::Maximum() const { return impl_->maximum; }

// ---- Frame ----

Frame::Frame(Window& parent, const Rect& bounds, const std::string& caption)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, caption})) {
  Live<Impl>().push_back(impl_.get());
}

Frame::~Frame() { Forget(impl_.get()); }

namespace headless {

namespace detail {

void JoinTabOrder(const void* control, const Window& parent) {
  TabOrder().push_back({control, &parent});
}

void LeaveTabOrder(const void* control) {
  auto& stops = TabOrder();
  stops.erase(std::remove_if(stops.begin(), stops.end(),
                             [control](const TabStop& stop) { return stop.control == control; }),
              stops.end());
  if (TheSystem().focused == control) TheSystem().focused = nullptr;
}

void FocusFirstControlOf(const Window& window) {
  const void*& focused = TheSystem().focused;
  const auto& stops = TabOrder();
  // Shown again, the window keeps the focus where it was on it.
  for (const TabStop& stop : stops)
    if (stop.parent == &window && stop.control == focused) return;
  for (const TabStop& stop : stops) {
    if (stop.parent == &window) {
      focused = stop.control;
      return;
    }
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
    if (box.onKeyPress && !box.onKeyPress(point)) continue;
    TextBox::Impl& impl = ImplOf<TextBox::Impl>(box);
    if (point == U'\b') DropLastCharacter(impl.text);
    else if (impl.Fits(point)) impl.text += detail::Utf8(point);
  }
}

// A read-only box refuses pasting as the system's edit control does.
void Paste(TextBox& box, const std::string& text) {
  TextBox::Impl& impl = ImplOf<TextBox::Impl>(box);
  if (impl.style.readOnly) return;
  for (char32_t point : detail::CodePoints(text)) {
    if (!impl.Fits(point)) break;
    impl.text += detail::Utf8(point);
  }
}

void Click(CheckBox& box) {
  CheckBox::Impl& impl = ImplOf<CheckBox::Impl>(box);
  if (!impl.enabled) return;
  impl.value = impl.value == 0 ? 1 : 0;
  if (box.onClick) box.onClick();
}

void Choose(ComboList& list, int index) {
  ComboList::Impl& impl = ImplOf<ComboList::Impl>(list);
  if (!impl.InRange(index)) return;  // the user cannot choose what the list does not show
  impl.selected = index;
  if (list.onChange) list.onChange();
}

void Spin(UpDown& spin, int steps) {
  const int direction = steps > 0 ? 1 : -1;
  for (int press = 0; press < std::abs(steps); ++press) {
    UpDown::Impl& impl = ImplOf<UpDown::Impl>(spin);
    const int next = impl.Clamped(static_cast<long long>(impl.value) + direction * impl.step);
    if (next == impl.value) continue;
    impl.value = next;
    if (spin.onChange) spin.onChange();
  }
}

void PressKey(Window& window, Key key) {
  const ButtonRole wanted = key == Key::Enter ? ButtonRole::Default : ButtonRole::Cancel;
  for (Button* button : Buttons(window)) {
    if (RoleOf(*button) == wanted) {
      Click(*button);
      return;
    }
  }
}

}  // namespace headless

}  // namespace platform
