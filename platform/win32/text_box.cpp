// Text boxes: the system's edit control, with each typed character offered to the key filter
// on its way in.
#include <utility>

#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

bool IsHighSurrogate(WPARAM unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(WPARAM unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

struct TextBox::Impl final : win32::SystemControl {
  TextBox& owner;
  // The first half of a character beyond the basic plane, held until its second half comes.
  WPARAM pendingHigh = 0;

  Impl(TextBox& outer, Window& parentWindow, const Rect& bounds, const TextBoxStyle& style)
      : SystemControl(parentWindow), owner(outer) {
    DWORD editStyle = ES_AUTOHSCROLL;
    if (style.align == TextAlign::Right) editStyle |= ES_RIGHT;
    if (style.align == TextAlign::Center) editStyle |= ES_CENTER;
    if (style.readOnly) editStyle |= ES_READONLY;
    if (!Create(L"EDIT", "", editStyle, bounds, true)) return;
    // The sunken edge of a dialog's text box.
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE,
                      GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (style.maxLength > 0) SendMessageW(hwnd(), EM_SETLIMITTEXT, style.maxLength, 0);
    Subclass();
  }

  ~Impl() { Destroy(); }

  // Whether the filter lets the character in; without a filter everything passes.
  bool Accepts(char32_t character) const {
    const auto filter = owner.onKeyPress;  // a copy: the handler may replace itself
    return !filter || filter(character);
  }

  LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_CHAR) return SystemControl::OnMessage(hwnd, message, wParam, lParam);
    if (IsHighSurrogate(wParam)) {
      pendingHigh = wParam;
      return 0;
    }
    if (IsLowSurrogate(wParam) && pendingHigh) {
      const WPARAM high = std::exchange(pendingHigh, 0);
      const char32_t character =
          0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (wParam - 0xDC00);
      if (!Accepts(character)) return 0;
      SystemControl::OnMessage(hwnd, WM_CHAR, high, lParam);
      return SystemControl::OnMessage(hwnd, WM_CHAR, wParam, lParam);
    }
    // A half without its partner is offered as it is.
    if (const WPARAM high = std::exchange(pendingHigh, 0); high && Accepts(high))
      SystemControl::OnMessage(hwnd, WM_CHAR, high, lParam);
    if (!Accepts(static_cast<char32_t>(wParam))) return 0;
    return SystemControl::OnMessage(hwnd, message, wParam, lParam);
  }
};

TextBox::TextBox(Window& parent, const Rect& bounds, const TextBoxStyle& style)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, style)) {}

TextBox::~TextBox() = default;

void TextBox::SetText(const std::string& text) {
  if (const HWND hwnd = impl_->hwnd()) SetWindowTextW(hwnd, win32::Widen(text).c_str());
}

std::string TextBox::Text() const { return win32::TextOf(impl_->hwnd()); }

// A hidden box takes no focus: the keys would go where nobody sees them.
void TextBox::SetFocus() {
  if (const HWND hwnd = impl_->hwnd(); hwnd && impl_->Shown()) ::SetFocus(hwnd);
}

bool TextBox::HasFocus() const { return impl_->hwnd() && GetFocus() == impl_->hwnd(); }

void TextBox::SetVisible(bool visible) { impl_->SetShown(visible); }
void TextBox::SetBounds(const Rect& bounds) { impl_->Place(bounds); }
bool TextBox::Visible() const { return impl_->Shown(); }

HWND win32::NativeHandle(const TextBox& box) { return NativeSide::Of(box).hwnd(); }

}  // namespace platform
