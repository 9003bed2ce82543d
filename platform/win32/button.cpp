// Push buttons: the system's button control, its clicks brought back through the parent.
#include <mutex>

#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/wide.h"

#include <commctrl.h>

namespace platform {

struct Button::Impl final : ChildControl {
  Button& owner;
  Window::Impl& parent;
  int id;
  bool isDefault;
  win32::Font font = win32::DialogFont();
  HWND button = nullptr;

  Impl(Button& outer, Window& parentWindow, const Rect& bounds, const std::string& caption,
       bool defaultButton)
      : owner(outer),
        parent(win32::ImplOf(parentWindow)),
        id(parent.nextControlId++),
        isDefault(defaultButton) {
    // The manifest asks for version 6 of the common controls, which then draw the button.
    static std::once_flag once;
    std::call_once(once, [] {
      INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
      InitCommonControlsEx(&controls);
    });
    const DWORD style = WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    button = win32::CreateChild(L"BUTTON", win32::Widen(caption).c_str(), style, bounds,
                                parent.window.get(), id, nullptr);
    if (!button) return;
    win32::RememberControl(&owner, button);
    SetPropW(button, kChildControlProperty, static_cast<ChildControl*>(this));
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SetPropW(parent.window.get(), kDialogKeysProperty, reinterpret_cast<HANDLE>(1));
    if (isDefault) parent.defaultButtonId = id;
  }

  ~Impl() {
    win32::ForgetControl(&owner);
    // A button whose parent has gone went with it; the check keeps a reused handle safe.
    if (!button || !IsWindow(button) || GetPropW(button, kChildControlProperty) != this) return;
    RemovePropW(button, kChildControlProperty);
    if (isDefault && parent.defaultButtonId == id) parent.defaultButtonId = 0;
    DestroyWindow(button);
  }

  void OnCommand(WORD code) override {
    if (code != BN_CLICKED) return;
    // A copy: the handler may destroy the button.
    if (const auto handler = owner.onClick) handler();
  }
};

Button::Button(Window& parent, const Rect& bounds, const std::string& caption, bool isDefault)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, caption, isDefault)) {}

Button::~Button() = default;

}  // namespace platform
