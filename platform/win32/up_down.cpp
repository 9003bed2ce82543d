// Spin controls: the common controls' up-down control without a buddy, its range and step
// set on it, the user's changes heard through the parent's scroll message.
#include <algorithm>

#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

#include <commctrl.h>

namespace platform {

struct UpDown::Impl final : win32::SystemControl {
  UpDown& owner;
  int minimum;
  int maximum;
  int value;  // as the program last saw it: a scroll message that differs is the user's change

  Impl(UpDown& outer, Window& parentWindow, const Rect& bounds, int low, int high, int step)
      : SystemControl(parentWindow),
        owner(outer),
        minimum(std::min(low, high)),
        maximum(std::max(low, high)),
        value(minimum) {
    // The arrow keys spin it when it has the focus; it stops at the ends (no UDS_WRAP).
    if (!Create(UPDOWN_CLASSW, "", UDS_ARROWKEYS, bounds, true)) return;
    SendMessageW(hwnd(), UDM_SETRANGE32, minimum, maximum);
    // One fixed step: no acceleration while an arrow is held.
    UDACCEL accel{0, static_cast<UINT>(std::max(step, 1))};
    SendMessageW(hwnd(), UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    SendMessageW(hwnd(), UDM_SETPOS32, 0, value);
    Subclass();
  }

  ~Impl() { Destroy(); }

  // Its own position; the error flag UDM_GETPOS32 can give tells of a buddy's text, and it
  // has no buddy.
  int Position() const { return static_cast<int>(SendMessageW(hwnd(), UDM_GETPOS32, 0, 0)); }

  // Sent after each step of an arrow, also at an end of the range where nothing changed.
  void OnScroll(WORD code) override {
    if (code != SB_THUMBPOSITION || !hwnd()) return;
    const int now = Position();
    if (now == value) return;
    value = now;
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
  impl_->value = std::clamp(value, impl_->minimum, impl_->maximum);
  if (const HWND hwnd = impl_->hwnd()) SendMessageW(hwnd, UDM_SETPOS32, 0, impl_->value);
}

int UpDown::Value() const { return impl_->value; }
int UpDown::Minimum() const { return impl_->minimum; }
int UpDown::Maximum() const { return impl_->maximum; }

void UpDown::SetVisible(bool visible) { impl_->SetShown(visible); }
void UpDown::SetBounds(const Rect& bounds) { impl_->Place(bounds); }
bool UpDown::Visible() const { return impl_->Shown(); }

HWND win32::NativeHandle(const UpDown& spin) { return NativeSide::Of(spin).hwnd(); }

}  // namespace platform
