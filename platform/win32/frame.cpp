// Frames: the system's group box with its caption, drawn over the window's image; the
// controls of the group are made after it and show through it.
#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/win32/accessible.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

namespace platform {

struct Frame::Impl final : win32::SystemControl {
  Impl(Frame& owner, Window& parentWindow) : SystemControl(parentWindow) {
    if (Create(L"BUTTON", owner.state_.caption, BS_GROUPBOX, owner.state_.bounds, false))
      Subclass();
  }

  ~Impl() { Destroy(); }

  bool OnWindowBackColor() const override { return true; }
  long AccessibleRole() const override { return win32::kRoleGrouping; }

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // painted with the rest below
      case WM_PAINT: {
        // The box leaves its inside unpainted, and the parent clips its children out: the
        // window's image goes under the lines and the caption first.
        PAINTSTRUCT paint;
        if (const HDC dc = BeginPaint(hwnd, &paint)) {
          win32::LeaveOutHeld(hwnd, dc);
          win32::PaintParentImage(hwnd, dc, parent_);
          SystemControl::OnMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                                   PRF_CLIENT);
          EndPaint(hwnd, &paint);
        }
        return 0;
      }
      default:
        return SystemControl::OnMessage(hwnd, message, wParam, lParam);
    }
  }
};

Frame::Impl* native::Make(Frame& frame, Window& parent) { return new Frame::Impl(frame, parent); }
void Frame::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

void Place(Frame::Impl& frame, const Rect& bounds) { frame.Place(bounds); }
void Show(Frame::Impl& frame, bool visible) { frame.SetShown(visible); }

// The caption stands on the top line, indented from both corners.
int CaptionWidth(Frame::Impl& frame, const FrameState&) {
  return frame.CaptionExtent(0).cx + 2 * frame.Scaled(8);
}

}  // namespace native

HWND win32::NativeHandle(const Frame& frame) { return NativeSide::Of(frame).hwnd(); }

}  // namespace platform
