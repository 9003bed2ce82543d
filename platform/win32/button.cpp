// Push buttons: the system's button control, its clicks brought back through the parent; the
// default one answers Enter, the cancel one (id IDCANCEL, as the dialog manager wants) Escape.

#include <algorithm>

#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/user_acts.h"
#include "platform/win32/accessible.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

#include <commctrl.h>

namespace platform {

struct Button::Impl final : win32::SystemControl {
  Button& owner;
  int id = 0;

  Impl(Button& outer, Window& parentWindow) : SystemControl(parentWindow), owner(outer) {
    const ButtonRole role = Role();
    const HWND parentHwnd = parent_.window.get();
    // Escape reaches the window as IDCANCEL from the control of that id.
    if (role == ButtonRole::Cancel && parentHwnd && !GetDlgItem(parentHwnd, IDCANCEL))
      id = IDCANCEL;
    const DWORD style = role == ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if (!Create(L"BUTTON", owner.state_.caption, style, owner.state_.bounds, true, id)) return;
    id = GetDlgCtrlID(hwnd());
    if (role == ButtonRole::Default) {
      parent_.defaultButtonId = id;
      parent_.framedButton = hwnd();
    }
    Subclass();
  }

  ~Impl() {
    if (Alive() && Role() == ButtonRole::Default && parent_.defaultButtonId == id)
      parent_.defaultButtonId = 0;
    Destroy();
  }

  AccessibleState Accessible() const override { return owner.Accessible(); }
  long AccessibleRole() const override { return win32::kRolePushButton; }

  ButtonRole Role() const { return owner.state_.role; }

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
    if (code == BN_CLICKED) UserActs::Clicked(owner);
  }
};

Button::Impl* native::Make(Button& button, Window& parent) { return new Button::Impl(button, parent); }
void Button::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

namespace {
constexpr int kButtonEdge = 4;  // pixels at 96 dpi on each side
}  // namespace

void ShowAccessible(Button::Impl& button, const AccessibleState& facts) {
  win32::AnnounceFacts(button.hwnd(), facts);
}

void Place(Button::Impl& button, const Rect& bounds) { button.Place(bounds); }
void Show(Button::Impl& button, bool visible) { button.SetShown(visible); }

// The system's push button draws its caption inside its edges and the focus frame.
int CaptionWidth(Button::Impl& button, const ButtonState&) {
  return button.CaptionExtent(0).cx + 2 * button.Scaled(kButtonEdge);
}

int CaptionHeightAt(Button::Impl& button, const ButtonState&, int width) {
  const int edges = 2 * button.Scaled(kButtonEdge);
  return button.CaptionExtent(std::max(width - edges, 1)).cy + edges;
}

}  // namespace native

HWND win32::NativeHandle(const Button& button) { return NativeSide::Of(button).hwnd(); }

}  // namespace platform
