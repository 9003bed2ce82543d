// Labels, buttons and icons as records on their window, clicked by tests.
#include "platform/control_rules.h"
#include "platform/controls.h"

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

struct Label::Impl {
  Label* owner;
  const Window* parent;
  Rect bounds;
  LabelStyle style;
  std::string text;

  bool visible = true;

  FontSpec Font() const { return style.font ? *style.font : parent->Font(); }

  void FitSize() {
    if (!style.autoSize) return;
    const double width = headless::detail::TextWidthPixels(text, Font());
    const double height = headless::detail::TextHeightPixels(text, Font());
    bounds = FittedLabelBounds(bounds, style.border, static_cast<int>(std::ceil(width)),
                               static_cast<int>(std::ceil(height)));
  }
};

struct Button::Impl {
  Button* owner;
  const Window* parent;
  Rect bounds;
  std::string caption;
  ButtonRole role;
  bool visible = true;
};

struct ProgramIcon::Impl {
  const ProgramIcon* owner;
  const Window* parent;
  Rect bounds;
};

Label::Label(Window& parent, const Rect& bounds, const LabelStyle& style)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, WithLabelColors(style), ""})) {
  impl_->FitSize();
  Live<Impl>().push_back(impl_.get());
}

Label::~Label() { Forget(impl_.get()); }

void Label::SetText(const std::string& text) {
  impl_->text = text;
  impl_->FitSize();
}

const std::string& Label::Text() const { return impl_->text; }
Rect Label::Bounds() const { return impl_->bounds; }
void Label::SetBounds(const Rect& bounds) {
  impl_->bounds = bounds;
  impl_->FitSize();
}

void Label::SetBackColor(Color color) { impl_->style.backColor = LabelColor(color); }

Color Label::BackColor() const {
  if (impl_->style.backColor) return *impl_->style.backColor;
  return headless::detail::ImplOf(*impl_->parent).surface.backColor;
}

void Label::SetFont(const FontSpec& font) {
  impl_->style.font = font;
  impl_->FitSize();
}

FontSpec Label::Font() const { return impl_->Font(); }
void Label::SetVisible(bool visible) { impl_->visible = visible; }
bool Label::Visible() const { return impl_->visible; }

Button::Button(Window& parent, const Rect& bounds, const std::string& caption, ButtonRole role)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds, caption, role})) {
  Live<Impl>().push_back(impl_.get());
  headless::detail::JoinTabOrder(
      this, parent,
      {[this] { return impl_->visible; },
       [this](headless::Key key) {
         if (key == headless::Key::Space) headless::Click(*this);
       },
       true});
}

Button::~Button() {
  headless::detail::LeaveTabOrder(this);
  Forget(impl_.get());
}

void Button::SetVisible(bool visible) {
  impl_->visible = visible;
  if (!visible) headless::detail::HandOnFocusOf(this);
}
bool Button::Visible() const { return impl_->visible; }
void Button::SetBounds(const Rect& bounds) { impl_->bounds = bounds; }

ProgramIcon::ProgramIcon(Window& parent, const Rect& bounds)
    : impl_(std::make_unique<Impl>(Impl{this, &parent, bounds})) {
  Live<Impl>().push_back(impl_.get());
}

ProgramIcon::~ProgramIcon() { Forget(impl_.get()); }
void ProgramIcon::SetBounds(const Rect& bounds) { impl_->bounds = bounds; }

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
bool IsDefault(const Button& button) {
  return ImplOf<Button::Impl>(button).role == ButtonRole::Default;
}
ButtonRole RoleOf(const Button& button) { return ImplOf<Button::Impl>(button).role; }
Rect BoundsOf(const Label& label) { return ImplOf<Label::Impl>(label).bounds; }
Rect BoundsOf(const ProgramIcon& icon) { return ImplOf<ProgramIcon::Impl>(icon).bounds; }

void Click(Label& label) {
  if (const auto handler = label.onClick) handler();
}

void Click(Button& button) {
  if (const auto handler = button.onClick) handler();
}

}  // namespace headless

}  // namespace platform
