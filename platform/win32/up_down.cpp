// Spin controls: the common controls' up-down control without a buddy, its range and step
// set on it, the user's changes heard through the parent's scroll message.
#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/user_acts.h"
#include "platform/win32/accessible.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

#include <commctrl.h>

namespace platform {

struct UpDown::Impl final : win32::SystemControl {
  UpDown& owner;

  Impl(UpDown& outer, Window& parentWindow) : SystemControl(parentWindow), owner(outer) {
    const SpinState& state = owner.state_.spin;
    // The arrow keys spin it when it has the focus; it stops at the ends (no UDS_WRAP).
    if (!Create(UPDOWN_CLASSW, "", UDS_ARROWKEYS, owner.state_.bounds, true)) return;
    SendMessageW(hwnd(), UDM_SETRANGE32, state.Minimum(), state.Maximum());
    // One fixed step: no acceleration while an arrow is held.
    UDACCEL accel{0, static_cast<UINT>(state.Step())};
    SendMessageW(hwnd(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    SendMessageW(hwnd(), UDM_SETPOS32, 0, state.Value());
    Subclass();
  }

  ~Impl() { Destroy(); }

  // Its own position; the error flag UDM_GETPOS32 can give tells of a buddy's text, and it
  // has no buddy.
  int Position() const { return static_cast<int>(SendMessageW(hwnd(), UDM_GETPOS32, 0, 0)); }

  // Sent after each step of an arrow, also at an end of the range where nothing changed.
  void OnScroll(WORD code) override {
    if (code == SB_THUMBPOSITION && hwnd()) UserActs::SpunTo(owner, Position());
  }

  AccessibleState Accessible() const override { return owner.Accessible(); }
  long AccessibleRole() const override { return win32::kRoleSpinButton; }

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    // Without this the dialog manager would take the arrow keys for moving the focus.
    if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
    return SystemControl::OnMessage(hwnd, message, wParam, lParam);
  }
};

UpDown::Impl* native::Make(UpDown& spin, Window& parent) { return new UpDown::Impl(spin, parent); }
void UpDown::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

void ShowAccessible(UpDown::Impl& spin, const AccessibleState& facts) {
  win32::AnnounceFacts(spin.hwnd(), facts);
}
void Relate(UpDown::Impl& spin, Label::Impl&) {}  // named by the label's text

void Place(UpDown::Impl& spin, const Rect& bounds) { spin.Place(bounds); }
void Show(UpDown::Impl& spin, bool visible) { spin.SetShown(visible); }

void ShowValue(UpDown::Impl& spin, int value) {
  if (const HWND hwnd = spin.hwnd()) SendMessageW(hwnd, UDM_SETPOS32, 0, value);
}

}  // namespace native

HWND win32::NativeHandle(const UpDown& spin) { return NativeSide::Of(spin).hwnd(); }

}  // namespace platform
