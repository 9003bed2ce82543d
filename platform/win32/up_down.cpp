// Spin controls: the common controls' up-down control without a buddy, its range and step
// set on it, the user's changes heard through the parent's scroll message.
#include "platform/control_rules.h"
#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

#include <commctrl.h>

namespace platform {

struct UpDown::Impl final : win32::SystemControl {
  UpDown& owner;
  SpinState state;  // as the program last saw it: a scroll message that differs is the user's change

  Impl(UpDown& outer, Window& parentWindow, const Rect& bounds, int low, int high, int step)
      : SystemControl(parentWindow),
        owner(outer),
        state(low, high, step) {
    // The arrow keys spin it when it has the focus; it stops at the ends (no UDS_WRAP).
    if (!Create(UPDOWN_CLASSW, "", UDS_ARROWKEYS, bounds, true)) return;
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
    if (code != SB_THUMBPOSITION || !hwnd()) return;
    if (!state.Take(Position())) return;
    if (const auto handler = owner.onChange) handler();
  }

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    // Without this the dialog manager would take the arrow keys for moving the focus.
    if (message == WM_GETDLGCODE) return DLGC_WANTARROWS;
    return SystemControl::OnMessage(hwnd, message, wParam, lParam);
  }
};

UpDown::UpDown(Window& parent, const Rect& bounds, int minimum, int maximum, int step)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, minimum, maximum, step)) {}

UpDown::~UpDown() = default;

void UpDown::SetValue(int value) {
  impl_->state.Set(value);
  if (const HWND hwnd = impl_->hwnd()) SendMessageW(hwnd, UDM_SETPOS32, 0, impl_->state.Value());
}

int UpDown::Value() const { return impl_->state.Value(); }
int UpDown::Minimum() const { return impl_->state.Minimum(); }
int UpDown::Maximum() const { return impl_->state.Maximum(); }

void UpDown::SetVisible(bool visible) { impl_->SetShown(visible); }
void UpDown::SetBounds(const Rect& bounds) { impl_->Place(bounds); }
bool UpDown::Visible() const { return impl_->Shown(); }

HWND win32::NativeHandle(const UpDown& spin) { return NativeSide::Of(spin).hwnd(); }

}  // namespace platform
