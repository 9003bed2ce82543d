// Text boxes: the system's edit control, with each typed character offered to the key filter
// on its way in.
#include <utility>

#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/user_acts.h"
#include "platform/win32/accessible.h"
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

  Impl(TextBox& outer, Window& parentWindow) : SystemControl(parentWindow), owner(outer) {
    const TextBoxStyle& style = owner.state_.style;
    DWORD editStyle = ES_AUTOHSCROLL;
    if (style.align == TextAlign::Right) editStyle |= ES_RIGHT;
    if (style.align == TextAlign::Center) editStyle |= ES_CENTER;
    if (style.readOnly) editStyle |= ES_READONLY;
    if (!Create(L"EDIT", "", editStyle, owner.state_.bounds, true)) return;
    // The sunken edge of a dialog's text box.
    SetWindowLongPtrW(hwnd(), GWL_EXSTYLE,
                      GetWindowLongPtrW(hwnd(), GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(hwnd(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The edit control counts its limit in UTF-16 units, as UserActs::Fitting does, and
    // holds it for what is typed and pasted alike.
    if (style.maxLength > 0) SendMessageW(hwnd(), EM_SETLIMITTEXT, style.maxLength, 0);
    Subclass();
  }

  ~Impl() { Destroy(); }

  // A typed character goes in when the filter lets it and it fits whole (a pair beyond the
  // basic plane never by half); backspace and the other control characters always reach
  // the box.
  bool Accepts(char32_t character) const {
    if (!UserActs::KeyPressed(owner, character)) return false;
    if (character < 0x20) return true;
    DWORD start = 0, end = 0;  // typing replaces the selection
    SendMessageW(hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::string typed = win32::Narrow(Units(character));
    return !UserActs::Fitting(owner, typed, static_cast<int>(end - start)).empty();
  }

  static std::wstring Units(char32_t character) {
    if (character < 0x10000) return std::wstring(1, static_cast<wchar_t>(character));
    const char32_t offset = character - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (offset >> 10)), static_cast<wchar_t>(0xDC00 + (offset & 0x3FF))};
  }

  // The user's edits (the program's own text comes here too, and UserActs sets it aside).
  void OnCommand(WORD code) override {
    if (code == EN_CHANGE && hwnd()) UserActs::Edited(owner, win32::TextOf(hwnd()));
  }

  AccessibleState Accessible() const override { return owner.Accessible(); }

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

TextBox::Impl* native::Make(TextBox& box, Window& parent) { return new TextBox::Impl(box, parent); }
void TextBox::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

void ShowAccessible(TextBox::Impl& box, const AccessibleState& facts) {
  win32::AnnounceFacts(box.hwnd(), facts);
}
void Relate(TextBox::Impl& box, Label::Impl&) {}  // named by the label's text

void Place(TextBox::Impl& box, const Rect& bounds) { box.Place(bounds); }
void Show(TextBox::Impl& box, bool visible) { box.SetShown(visible); }

void ShowText(TextBox::Impl& box, const std::string& text) {
  if (const HWND hwnd = box.hwnd()) SetWindowTextW(hwnd, win32::Widen(text).c_str());
}

void Focus(TextBox::Impl& box) {
  if (const HWND hwnd = box.hwnd()) ::SetFocus(hwnd);
}

bool HasFocus(const TextBox::Impl& box) { return box.hwnd() && GetFocus() == box.hwnd(); }

}  // namespace native

HWND win32::NativeHandle(const TextBox& box) { return NativeSide::Of(box).hwnd(); }

}  // namespace platform
