// Labels, buttons and icons as records on their window, clicked by tests.
#include "platform/controls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/text_metrics.h"

namespace platform {

namespace {

// The system's dialog font on a Japanese desktop.
const FontSpec kDialogFont{"MS UI Gothic", 9};

// Live controls of every window, in order of creation.
template <typename Impl>
std::vector<Impl*>& Live() {
  static std::vector<Impl*> controls;
  return controls;
}

template <typename Impl>
void Forget(Impl* impl) {
  auto& live = Live<Impl>();
  live.erase(std::remove(live.begin(), live.end(), impl), live.end());
}

template <typename Control, typename Impl>
std::vector<Control*> OnWindow(const Window& window) {
  std::vector<Control*> found;
  for (Impl* impl : Live<Impl>())
    if (impl->parent == &window) found.push_back(impl->owner);
  return found;
}

template <typename Impl, typename Control>
Impl& ImplOf(const Control& control) {
  for (Impl* impl : Live<Impl>())
    if (impl->owner == &control) return *impl;
  throw std::logic_error("not a live control");
}

}  // namespace

struct Label::Impl {
  Label* owner;
  const Window* parent;
  Rect bounds;
  LabelStyle style;
  std::string text;

  void FitWidth() {
    if (!style.autoWidth) return;
    const FontSpec font = style.font.value_or(kDialogFont);
    const double width = headless::detail::TextWidthPixels(text, font);
    bounds.right = bounds.left + static_cast<int>(std::ceil(width)) + (style.border ? 2 : 0);
  }
};

struct Button::Impl {
  Button* owner;
  const Window* parent;
  Rect bounds;
  std::string caption;
  bool isDefault;
};

struct ProgramIcon::Impl {
  const ProgramIcon* owner;
  const Window* parent;
  Rect bounds;
};

Label::Label(Window& parent, const Rect& bounds, const LabelStyle& style)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, style, ""})) {
  impl_->FitWidth();
  Live<Impl>().push_back(impl_.get());
}

Label::~Label() { Forget(impl_.get()); }

void Label::SetText(const std::string& text) {
  impl_->text = text;
  impl_->FitWidth();
}

const std::string& Label::Text() const { return impl_->text; }
Rect Label::Bounds() const { return impl_->bounds; }

Button::Button(Window& parent, const Rect& bounds, const std::string& caption, bool isDefault)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, caption, isDefault})) {
  Live<Impl>().push_back(impl_.get());
}

Button::~Button() { Forget(impl_.get()); }

ProgramIcon::ProgramIcon(Window& parent, const Rect& bounds)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds})) {
  Live<Impl>().push_back(impl_.get());
}

ProgramIcon::~ProgramIcon() { Forget(impl_.get()); }

namespace headless {

std::vector<Label*> Labels(const Window& window) { return OnWindow<Label, Label::Impl>(window); }

std::vector<Button*> Buttons(const Window& window) {
  return OnWindow<Button, Button::Impl>(window);
}

std::vector<const ProgramIcon*> Icons(const Window& window) {
  return OnWindow<const ProgramIcon, ProgramIcon::Impl>(window);
}

const LabelStyle& StyleOf(const Label& label) { return ImplOf<Label::Impl>(label).style; }
Rect BoundsOf(const Button& button) { return ImplOf<Button::Impl>(button).bounds; }
std::string CaptionOf(const Button& button) { return ImplOf<Button::Impl>(button).caption; }
bool IsDefault(const Button& button) { return ImplOf<Button::Impl>(button).isDefault; }
Rect BoundsOf(const ProgramIcon& icon) { return ImplOf<ProgramIcon::Impl>(icon).bounds; }

void Click(Label& label) {
  if (label.onClick) label.onClick();
}

void Click(Button& button) {
  if (button.onClick) button.onClick();
}

}  // namespace headless

}  // namespace platform
