// Labels: a child window of the backend's own class that paints its lines of text over
// its colour or the parent's image, and reports clicks.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/control_apply.h"
#include "platform/control_rules.h"
#include "platform/controls.h"
#include "platform/user_acts.h"
#include "platform/win32/accessible.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

constexpr wchar_t kLabelClass[] = L"TavikLabel";

// The text's lines (LinesOf), for the system's text calls.
std::vector<std::wstring> WideLines(const std::string& text) {
  std::vector<std::wstring> lines;
  for (const std::string_view line : LinesOf(text)) lines.push_back(win32::Widen(line));
  return lines;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\u3000'; }

std::size_t NextCharacter(const std::wstring& line, std::size_t at) {
  return at + (IS_HIGH_SURROGATE(line[at]) && at + 1 < line.size() ? 2 : 1);
}

int ExtentOf(HDC dc, const std::wstring& line, std::size_t from, std::size_t to) {
  SIZE extent{};
  if (to > from) GetTextExtentPoint32W(dc, line.data() + from, static_cast<int>(to - from), &extent);
  return extent.cx;
}

// Breaks a line that is wider than the label: after the last blank that fits where the words
// after it then fit a line of their own, else between characters (Japanese has no blanks
// between words, and may break anywhere).
std::vector<std::wstring> WrapLine(HDC dc, const std::wstring& line, int width) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = start;
    std::size_t lastBlank = std::wstring::npos;
    while (end < line.size()) {
      const std::size_t next = NextCharacter(line, end);
      if (ExtentOf(dc, line, start, next) > width && end > start) break;
      if (IsBlank(line[end])) lastBlank = next;
      end = next;
    }
    if (end < line.size() && lastBlank != std::wstring::npos && lastBlank > start) {
      std::size_t word = lastBlank;
      while (word < line.size() && !IsBlank(line[word])) word = NextCharacter(line, word);
      if (ExtentOf(dc, line, lastBlank, word) <= width) end = lastBlank;
    }
    pieces.push_back(line.substr(start, end - start));
    start = end;
  }
  if (pieces.empty()) pieces.emplace_back();
  return pieces;
}

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

struct Label::Impl {
  Label& owner;
  Window::Impl& parent;
  win32::Font font;
  bool pressed = false;
  UniqueWindow window;

  Impl(Label& label, Window& parentWindow) : owner(label), parent(win32::ImplOf(parentWindow)) {
    MakeOwnFont();
    win32::RegisterControlClass(kLabelClass, LabelProc);
    const DWORD link = IsTabStop(Style()) ? WS_TABSTOP : 0;
    window.adopt(win32::CreateChild(kLabelClass, L"", (Style().border ? WS_BORDER : 0) | link,
                                    owner.state_.bounds, parent.window.get(), 0, this));
    if (link && window.get()) {
      SetPropW(parent.window.get(), kDialogKeysProperty, reinterpret_cast<HANDLE>(1));
      SetPropW(window.get(), kLinkProperty, reinterpret_cast<HANDLE>(1));
      parent.AddTabStop(window.get());
    }
  }

  ~Impl() {
    if (IsTabStop(Style()) && window.get()) parent.RemoveTabStop(window.get());
    window.reset();
  }

  const LabelStyle& Style() const { return owner.state_.style; }

  // At the window's DPI once one was reported, else the screen's.
  void MakeOwnFont() {
    std::optional<FontSpec>& own = owner.state_.style.font;
    win32::Font made = own ? MakeFont(*own, false, parent.dpi) : win32::DialogFont(parent.dpi);
    if (!made) {  // a font that cannot be made: the system's
      made = win32::DialogFont(parent.dpi);
      own.reset();
    }
    // The new font is in place before the old one goes; neither is left selected anywhere.
    if (made) font = std::move(made);
  }

  // The widest line and the lines' height: a taller system font must not cut the captions
  // of a label that follows its text.
  std::pair<int, int> Measure() const {
    const win32::MemoryDc dc;
    const win32::SelectGuard selected(dc.get(), font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    LONG widest = 0;
    const std::vector<std::wstring> lines = WideLines(owner.state_.text);
    for (const std::wstring& line : lines) {
      SIZE size{0, 0};
      if (!line.empty())
        GetTextExtentPoint32W(dc.get(), line.data(), static_cast<int>(line.size()), &size);
      widest = std::max(widest, size.cx);
    }
    return {static_cast<int>(widest), static_cast<int>(lines.size()) * metrics.tmHeight};
  }

  // The text's height broken into lines at the width (0: at its line breaks only).
  int HeightAt(int width) const {
    const win32::MemoryDc dc;
    const win32::SelectGuard selected(dc.get(), font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    std::size_t lines = 0;
    for (const std::wstring& line : WideLines(owner.state_.text))
      lines += width > 0 ? WrapLine(dc.get(), line, width).size() : 1;
    return static_cast<int>(lines) * metrics.tmHeight;
  }

  void Paint(HDC dc) const {
    win32::LeaveOutHeld(window.get(), dc);
    RECT client{};
    GetClientRect(window.get(), &client);
    const LabelStyle& style = Style();
    if (style.backColor) {
      const win32::Brush back(CreateSolidBrush(*style.backColor));
      if (back) FillRect(dc, &client, back.get());
    } else {
      win32::PaintParentImage(window.get(), dc, parent);
    }
    const win32::SelectGuard selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style.foreColor ? *style.foreColor : GetSysColor(COLOR_BTNTEXT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const UINT align = style.align == TextAlign::Center ? DT_CENTER
                       : style.align == TextAlign::Right ? DT_RIGHT
                                                         : DT_LEFT;
    RECT line = client;
    std::vector<std::wstring> lines;
    // A label that follows its text is as wide as its longest line unless it was given
    // less room: then it breaks as the others do.
    for (const std::wstring& lineText : WideLines(owner.state_.text)) {
      for (std::wstring& piece : WrapLine(dc, lineText, client.right - client.left)) {
        lines.push_back(std::move(piece));
      }
    }
    for (const std::wstring& lineText : lines) {
      line.bottom = line.top + metrics.tmHeight;
      DrawTextW(dc, lineText.data(), static_cast<int>(lineText.size()), &line,
                align | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
      line.top = line.bottom;
    }
    // The focus cue, unless the window hides it until the keyboard is used.
    if (GetFocus() == window.get() &&
        !(SendMessageW(window.get(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS))
      DrawFocusRect(dc, &client);
  }

  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        if (const HDC dc = BeginPaint(hwnd, &paint)) {
          Paint(dc);
          EndPaint(hwnd, &paint);
        }
        return 0;
      }
      case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_NCHITTEST: {
        POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(hwnd, &at);
        if (win32::HeldAt(hwnd, at)) return HTTRANSPARENT;
        break;
      }
      case WM_GETOBJECT:
        // Static text to a screen reader, whatever the class: its text, or what it names.
        if (const auto answer = win32::AnswerGetObject(
                hwnd, wParam, lParam, win32::FactsOf(owner.Accessible(), win32::kRoleStaticText)))
          return *answer;
        break;
      case WM_GETFONT:  // as the system's controls answer, for whoever measures its text
        return reinterpret_cast<LRESULT>(font.get());
      case win32::kRemakeFontMessage:
        MakeOwnFont();
        UserActs::FontRemade(owner);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      case WM_SETCURSOR:
        if (Style().handCursor && LOWORD(lParam) == HTCLIENT) {
          SetCursor(LoadCursorW(nullptr, IDC_HAND));
          return TRUE;
        }
        break;
      case WM_LBUTTONDOWN:
        pressed = true;
        SetCapture(hwnd);
        return 0;
      case WM_LBUTTONUP: {
        if (!pressed) return 0;
        pressed = false;
        ReleaseCapture();
        RECT client{};
        GetClientRect(hwnd, &client);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // A release outside is no click; the handler may destroy the label.
        if (PtInRect(&client, at)) UserActs::Clicked(owner);
        return 0;
      }
      case WM_CAPTURECHANGED:
        pressed = false;
        return 0;
      case WM_GETDLGCODE: {
        // A link keeps Enter from the dialog keys (its click, not the default button's).
        const auto* msg = reinterpret_cast<const MSG*>(lParam);
        const bool enter = msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
        return DLGC_WANTCHARS | (IsTabStop(Style()) && enter ? DLGC_WANTALLKEYS : 0);
      }
      case WM_KEYDOWN:
        // Not a held key's repeats: one click for each press, as a push button gives.
        if (IsTabStop(Style()) && (wParam == VK_RETURN || wParam == VK_SPACE) &&
            !(lParam & (1 << 30))) {
          UserActs::Clicked(owner);  // the handler may destroy the label
          return 0;
        }
        break;
      case WM_SETFOCUS:
      case WM_KILLFOCUS:
      case WM_UPDATEUISTATE:
        InvalidateRect(hwnd, nullptr, FALSE);
        break;
      case WM_NCDESTROY:
        RemovePropW(hwnd, kLinkProperty);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        window.forget();
        break;
      default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
};

namespace {

LRESULT CALLBACK LabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* label = win32::ControlOf<Label::Impl>(hwnd, message, lParam);
  if (!label) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = label->Handle(hwnd, message, wParam, lParam);
  win32::InvalidateChangedSurfaces();  // a click handler may have drawn
  return result;
}

}  // namespace

Label::Impl* native::Make(Label& label, Window& parent) { return new Label::Impl(label, parent); }
void Label::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

void Place(Label::Impl& label, const Rect& bounds) {
  if (const HWND hwnd = label.window.get())
    SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, std::max(bounds.Width(), 0),
                 std::max(bounds.Height(), 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

void Show(Label::Impl& label, bool visible) {
  const HWND hwnd = label.window.get();
  if (!hwnd) return;
  const bool hadFocus = GetFocus() == hwnd;
  ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
  // A hidden link hands the focus on, as the other controls do.
  if (!visible && hadFocus) label.parent.MoveFocus(false);
}

void ShowText(Label::Impl& label, const LabelState& state) {
  if (const HWND hwnd = label.window.get()) {
    // Also the window's own text, so that tools reading windows see it.
    SetWindowTextW(hwnd, win32::Widen(state.text).c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void ShowAccessible(Label::Impl& label, const AccessibleState& facts) {
  win32::AnnounceFacts(label.window.get(), facts);
}

bool HasFocus(const Label::Impl& label) {
  return label.window.get() && GetFocus() == label.window.get();
}

void Repaint(Label::Impl& label) {
  if (const HWND hwnd = label.window.get()) InvalidateRect(hwnd, nullptr, FALSE);
}

bool UseFont(Label::Impl& label, const LabelState&, const FontSpec& font) {
  win32::Font made = MakeFont(font, false, label.parent.dpi);
  if (!made) return false;
  // The new font is in place before the old one goes; neither is left selected anywhere.
  label.font = std::move(made);
  Repaint(label);
  return true;
}

std::pair<int, int> MeasureText(Label::Impl& label, const LabelState&) { return label.Measure(); }

int CaptionWidth(Label::Impl& label, const LabelState& state) {
  return label.Measure().first + (state.style.border ? 2 : 0);
}

int CaptionHeightAt(Label::Impl& label, const LabelState& state, int width) {
  const int edges = state.style.border ? 2 : 0;
  return label.HeightAt(width > 0 ? std::max(width - edges, 1) : 0) + edges;
}

Color WindowBackColor(const Label::Impl& label) {
  return label.window.get() ? label.parent.surface.backColor : Color{};
}

FontSpec WindowFont(const Label::Impl& label) { return win32::DialogFontSpec(label.window.get()); }

}  // namespace native

HWND win32::NativeHandle(const Label& label) { return NativeSide::Of(label).window.get(); }

}  // namespace platform
