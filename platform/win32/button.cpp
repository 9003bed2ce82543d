// Push buttons: the system's button control, its clicks brought back through the parent; the
// default one answers Enter, the cancel one (id IDCANCEL, as the dialog manager wants) Escape.

#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

#include <commctrl.h>

namespace platform {

struct Button::Impl final : win32::SystemControl {
  Button& owner;
  ButtonRole role;
  int id = 0;

  Impl(Button& outer, Window& parentWindow, const Rect& bounds, const std::string& caption,
       ButtonRole buttonRole)
      : SystemControl(parentWindow), owner(outer), role(buttonRole) {
    const HWND parentHwnd = parent_.window.get();
    // Escape reaches the window as IDCANCEL from the control of that id.
    if (role == ButtonRole::Cancel && parentHwnd && !GetDlgItem(parentHwnd, IDCANCEL))
      id = IDCANCEL;
    const DWORD style = role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (!Create(L"BUTTON", caption, style, bounds, true, id)) return;
    id = GetDlgCtrlID(hwnd());
    if (role == ButtonRole::Default) {
      parent_.defaultButtonId = id;
      parent_.framedButton = hwnd();
    }
    Subclass();
  }

  ~Impl() {
    if (Alive() && role == ButtonRole::Default && parent_.defaultButtonId == id)
      parent_.defaultButtonId = 0;
    Destroy();
  }

  // The default frame follows the focus among the push buttons, and goes back to the
  // default button when the focus moves on to another control of the window.
  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = SystemControl::OnMessage(hwnd, message, wParam, lParam);
    if (message == WM_SETFOCUS) {
      parent_.ShowDefaultFrame(hwnd);
    } else if (message == WM_KILLFOCUS) {
      const auto next = reinterpret_cast<HWND>(wParam);
      const HWND root = parent_.window.get();
      if (next && root && IsChild(root, next)) parent_.ShowDefaultFrame(next);
    }
    return result;
  }

  void OnCommand(WORD code) override {
    if (code != BN_CLICKED) return;
    // A copy: the handler may destroy the button.
    if (const auto handler = owner.onClick) handler();
  }
};

Button::Button(Window& parent, const Rect& bounds, const std::string& caption, ButtonRole role)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, caption, role)) {}

Button::~Button() = default;

void Button::SetVisible(bool visible) { impl_->SetShown(visible); }
void Button::SetBounds(const Rect& bounds) { impl_->Place(bounds); }
bool Button::Visible() const { return impl_->Shown(); }

HWND win32::NativeHandle(const Button& button) { return NativeSide::Of(button).hwnd(); }

}  // namespace platform
