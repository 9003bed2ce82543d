// Check boxes and toggle buttons: the system's automatic check box, drawn as a push button
// that stays down for a toggle.
#include <algorithm>

#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/user_acts.h"
#include "platform/win32/accessible.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

namespace platform {

struct CheckBox::Impl final : win32::SystemControl {
  CheckBox& owner;

  Impl(CheckBox& outer, Window& parentWindow) : SystemControl(parentWindow), owner(outer) {
    const CheckBoxState& state = owner.state_;
    Create(L"BUTTON", state.caption,
           BS_AUTOCHECKBOX | BS_MULTILINE | (state.pushLike ? BS_PUSHLIKE : 0), state.bounds, true);
    Subclass();
  }

  ~Impl() { Destroy(); }

  long AccessibleRole() const override { return win32::kRoleCheckButton; }

  // The click has toggled the box by the time the parent hears of it.
  void OnCommand(WORD code) override {
    if (code == BN_CLICKED && hwnd())
      UserActs::Ticked(owner, SendMessageW(hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
  }

  bool OnWindowBackColor() const override { return true; }
};

CheckBox::Impl* native::Make(CheckBox& box, Window& parent) { return new CheckBox::Impl(box, parent); }
void CheckBox::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

namespace {
constexpr int kCheckMark = 17;  // pixels at 96 dpi: the box (13) and its gap to the text
constexpr int kCheckGap = 4;
constexpr int kToggleEdge = 4;
}  // namespace

void Place(CheckBox::Impl& box, const Rect& bounds) { box.Place(bounds); }
void Show(CheckBox::Impl& box, bool visible) { box.SetShown(visible); }

// Beside the caption: the check mark and its gap, or a toggle's edges on both sides.
int CaptionWidth(CheckBox::Impl& box, const CheckBoxState& state) {
  return box.CaptionExtent(0).cx + box.Scaled(state.pushLike ? 2 * kToggleEdge : kCheckMark);
}

int CaptionHeightAt(CheckBox::Impl& box, const CheckBoxState& state, int width) {
  const int beside = box.Scaled(state.pushLike ? 2 * kToggleEdge : kCheckMark);
  const int text = box.CaptionExtent(std::max(width - beside, 1)).cy;
  return state.pushLike ? text + beside : std::max(text, box.Scaled(kCheckMark - kCheckGap));
}

void ShowValue(CheckBox::Impl& box, int value) {
  if (const HWND hwnd = box.hwnd())
    SendMessageW(hwnd, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Enable(CheckBox::Impl& box, bool enabled) {
  if (const HWND hwnd = box.hwnd()) EnableWindow(hwnd, enabled);
}

}  // namespace native

HWND win32::NativeHandle(const CheckBox& box) { return NativeSide::Of(box).hwnd(); }

}  // namespace platform
