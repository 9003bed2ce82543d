// Frames: the system's group box with its caption, drawn over the window's image; the
// controls of the group are made after it and lie over it.
#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

namespace platform {

struct Frame::Impl final : win32::SystemControl {
  Impl(Window& parentWindow, const Rect& bounds, const std::string& caption)
      : SystemControl(parentWindow) {
    if (Create(L"BUTTON", caption, BS_GROUPBOX, bounds, false)) Subclass();
  }

  ~Impl() { Destroy(); }

  bool OnWindowBackColor() const override { return true; }

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_ERASEBKGND:
        return 1;  // painted with the rest below
      case WM_PAINT: {
        // The box leaves its inside unpainted, and the parent clips its children out: the
        // window's image goes under the lines and the caption first.
        PAINTSTRUCT paint;
        if (const HDC dc = BeginPaint(hwnd, &paint)) {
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

Frame::Frame(Window& parent, const Rect& bounds, const std::string& caption)
    : state_{{bounds}, caption}, impl_(std::make_unique<Impl>(parent, bounds, caption)) {}

Frame::~Frame() = default;

namespace native {

void Place(Frame::Impl& frame, const Rect& bounds) { frame.Place(bounds); }
void Show(Frame::Impl& frame, bool visible) { frame.SetShown(visible); }

}  // namespace native

HWND win32::NativeHandle(const Frame& frame) { return NativeSide::Of(frame).hwnd(); }

}  // namespace platform
