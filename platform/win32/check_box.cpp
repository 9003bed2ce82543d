// Check boxes and toggle buttons: the system's automatic check box, drawn as a push button
// that stays down for a toggle.
#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

namespace platform {

struct CheckBox::Impl final : win32::SystemControl {
  CheckBox& owner;

  Impl(CheckBox& outer, Window& parentWindow, const Rect& bounds, const std::string& caption,
       bool pushLike)
      : SystemControl(parentWindow), owner(outer) {
    Create(L"BUTTON", caption, BS_AUTOCHECKBOX | BS_MULTILINE | (pushLike ? BS_PUSHLIKE : 0), bounds, true);
  }

  // The click has toggled the box by the time the parent hears of it.
  void OnCommand(WORD code) override {
    if (code != BN_CLICKED) return;
    if (const auto handler = owner.onClick) handler();
  }

  bool OnWindowBackColor() const override { return true; }
};

CheckBox::CheckBox(Window& parent, const Rect& bounds, const std::string& caption, bool pushLike)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, caption, pushLike)) {}

CheckBox::~CheckBox() = default;

void CheckBox::SetValue(int value) {
  if (const HWND hwnd = impl_->hwnd())
    SendMessageW(hwnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

int CheckBox::Value() const {
  const HWND hwnd = impl_->hwnd();
  return hwnd && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void CheckBox::SetEnabled(bool enabled) {
  if (const HWND hwnd = impl_->hwnd()) EnableWindow(hwnd, enabled);
}

bool CheckBox::Enabled() const { return impl_->hwnd() && IsWindowEnabled(impl_->hwnd()); }

void CheckBox::SetVisible(bool visible) { impl_->SetShown(visible); }
void CheckBox::SetBounds(const Rect& bounds) { impl_->Place(bounds); }
bool CheckBox::Visible() const { return impl_->Shown(); }

HWND win32::NativeHandle(const CheckBox& box) { return NativeSide::Of(box).hwnd(); }

}  // namespace platform
