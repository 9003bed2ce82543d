// Keyboard navigation among a window's controls, as the dialog manager does it: Tab in
// creation order past hidden and disabled controls, the focus given back on activation, and
// the default button's frame following the focus, and the button Enter or Escape presses.
#include <algorithm>
#include <vector>

#include "platform/win32/window_impl.h"

namespace platform {

namespace {

bool CanTakeFocus(HWND control) {
  return IsWindow(control) && IsWindowEnabled(control) &&
         (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE);
}

// As the dialog manager does: a text box reached by the keyboard has all its text selected.
void FocusAsByKeyboard(HWND control) {
  if (SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageW(control, EM_SETSEL, 0, -1);
  SetFocus(control);
}

bool IsPushButton(HWND control) {
  return control && (SendMessageW(control, WM_GETDLGCODE, 0, 0) &
                     (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

}  // namespace

std::vector<DialogStop> Window::Impl::DialogStops() const {
  std::vector<DialogStop> stops;
  for (const HWND control : tabStops) {
    if (GetPropW(control, kLinkProperty)) {
      stops.push_back(LinkStop(CanTakeFocus(control)));
      continue;
    }
    stops.push_back({.canFocus = CanTakeFocus(control),
                     .pushButton = IsPushButton(control),
                     .isDefault = defaultButtonId && GetDlgCtrlID(control) == defaultButtonId,
                     .isCancel = GetDlgCtrlID(control) == IDCANCEL});
  }
  return stops;
}

int Window::Impl::TabStopOf(HWND focus) const {
  int at = kNoStop;
  for (int i = 0; i < static_cast<int>(tabStops.size()); ++i)
    if (tabStops[i] == focus || IsChild(tabStops[i], focus)) at = i;
  return at;
}

void Window::Impl::AddTabStop(HWND control) {
  if (control) tabStops.push_back(control);
}

void Window::Impl::RemoveTabStop(HWND control) {
  std::erase(tabStops, control);
  if (lastFocus == control) lastFocus = nullptr;
  if (framedButton == control) framedButton = nullptr;
}

void Window::Impl::ShowDefaultFrame(HWND focus) {
  const HWND hwnd = window.get();
  if (!hwnd) return;
  const int focused = focus && IsChild(hwnd, focus) ? TabStopOf(focus) : kNoStop;
  const int framed = DefaultFrameStop(DialogStops(), focused);
  const HWND target = framed == kNoStop ? nullptr : tabStops[static_cast<std::size_t>(framed)];
  // The dialog manager's way: Enter presses the button that shows the default frame.
  if (framedButton && framedButton != target && IsWindow(framedButton))
    SendMessageW(framedButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (target && target != framedButton) SendMessageW(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  framedButton = target;
}

void Window::Impl::MoveFocus(bool backward) {
  const int next = NextStop(DialogStops(), TabStopOf(GetFocus()), backward);
  if (next != kNoStop) FocusAsByKeyboard(tabStops[static_cast<std::size_t>(next)]);
}

std::optional<LRESULT> Window::Impl::HandleNavigation(HWND hwnd, UINT message, WPARAM wParam,
                                                      LPARAM lParam) {
  switch (message) {
    case WM_NEXTDLGCTL:
      if (LOWORD(lParam)) SetFocus(reinterpret_cast<HWND>(wParam));
      else MoveFocus(wParam != 0);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) lastFocus = focus;
      }
      return std::nullopt;
    case WM_SETFOCUS:
      // As a dialog does: the focus goes on to the control that last had it, or the first.
      if (!tabStops.empty()) {
        if (lastFocus && CanTakeFocus(lastFocus)) {
          SetFocus(lastFocus);
        } else if (const int first = FirstStop(DialogStops()); first != kNoStop) {
          FocusAsByKeyboard(tabStops[static_cast<std::size_t>(first)]);
        }
      }
      return 0;
    case kDialogKeyMessage: {
      const std::vector<DialogStop> stops = DialogStops();
      const int pressed =
          wParam == VK_ESCAPE ? EscapeStop(stops) : EnterStop(stops, TabStopOf(GetFocus()));
      if (pressed == kNoStop) {
        // Escape without a cancel button is the window's own key (the About box closes).
        if (const auto handler = owner.onKeyDown; handler && wParam == VK_ESCAPE)
          handler(KeyStroke{WindowKey::Escape});
        return 0;
      }
      // As the dialog manager presses a button: its click notification to the window.
      const HWND button = tabStops[static_cast<std::size_t>(pressed)];
      SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      return 0;
    }
    case DM_GETDEFID:
      return defaultButtonId ? MAKELRESULT(defaultButtonId, DC_HASDEFID) : 0;
    case WM_NCDESTROY:
      tabStops.clear();
      lastFocus = nullptr;
      framedButton = nullptr;
      RemovePropW(hwnd, kDialogKeysProperty);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace platform
