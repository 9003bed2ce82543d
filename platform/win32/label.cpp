// Labels: a child window of the backend's own class that paints its lines of text over
// its colour or the parent's image, and reports clicks.
#include <algorithm>
#include <vector>

#include "platform/control_rules.h"
#include "platform/controls.h"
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

// Breaks a line that is wider than the label: after the last blank that fits, else between
// characters (Japanese has no blanks between words).
std::vector<std::wstring> WrapLine(HDC dc, const std::wstring& line, int width) {
  std::vector<std::wstring> pieces;
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = start;
    std::size_t lastBlank = std::wstring::npos;
    while (end < line.size()) {
      const std::size_t next = end + (IS_HIGH_SURROGATE(line[end]) && end + 1 < line.size() ? 2 : 1);
      SIZE extent{};
      GetTextExtentPoint32W(dc, line.data() + start, static_cast<int>(next - start), &extent);
      if (extent.cx > width && end > start) break;
      if (line[end] == L' ' || line[end] == L'\u3000') lastBlank = next;
      end = next;
    }
    if (end < line.size() && lastBlank != std::wstring::npos && lastBlank > start) end = lastBlank;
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
  Rect bounds;
  LabelStyle style;
  std::string text;
  win32::Font font;
  bool pressed = false;
  UniqueWindow window;

  Impl(Label& label, Window& parentWindow, const Rect& rect, const LabelStyle& labelStyle)
      : owner(label), parent(win32::ImplOf(parentWindow)), bounds(rect), style(WithLabelColors(labelStyle)) {
    MakeOwnFont();
    win32::RegisterControlClass(kLabelClass, LabelProc);
    window.adopt(win32::CreateChild(kLabelClass, L"", style.border ? WS_BORDER : 0, bounds,
                                    parent.window.get(), 0, this));
  }

  ~Impl() { window.reset(); }

  // At the window's DPI once one was reported, else the screen's.
  void MakeOwnFont() {
    win32::Font made = style.font ? MakeFont(*style.font, false, parent.dpi)
                                  : win32::DialogFont(parent.dpi);
    if (!made) {  // a font that cannot be made: the system's
      made = win32::DialogFont(parent.dpi);
      style.font.reset();
    }
    // The new font is in place before the old one goes; neither is left selected anywhere.
    if (made) font = std::move(made);
  }

  // The widest line and the lines' height, for a label that follows its text: a taller
  // system font must not cut its captions.
  void FitSize() {
    if (!style.autoSize) return;
    const win32::MemoryDc dc;
    const win32::SelectGuard selected(dc.get(), font.get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    LONG widest = 0;
    const std::vector<std::wstring> lines = WideLines(text);
    for (const std::wstring& line : lines) {
      SIZE size{0, 0};
      if (!line.empty())
        GetTextExtentPoint32W(dc.get(), line.data(), static_cast<int>(line.size()), &size);
      widest = std::max(widest, size.cx);
    }
    bounds = FittedLabelBounds(bounds, style.border, static_cast<int>(widest),
                               static_cast<int>(lines.size()) * metrics.tmHeight);
    if (window.get())
      SetWindowPos(window.get(), nullptr, 0, 0, bounds.Width(), bounds.Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Paint(HDC dc) const {
    RECT client{};
    GetClientRect(window.get(), &client);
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
    for (const std::wstring& lineText : WideLines(text)) {
      if (style.autoSize) {
        lines.push_back(lineText);
        continue;
      }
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
      case WM_GETFONT:  // as the system's controls answer, for whoever measures its text
        return reinterpret_cast<LRESULT>(font.get());
      case win32::kRemakeFontMessage:
        MakeOwnFont();
        FitSize();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      case WM_SETCURSOR:
        if (style.handCursor && LOWORD(lParam) == HTCLIENT) {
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
        if (PtInRect(&client, at)) {
          if (const auto handler = owner.onClick) handler();
        }
        return 0;
      }
      case WM_CAPTURECHANGED:
        pressed = false;
        return 0;
      case WM_NCDESTROY:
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

Label::Label(Window& parent, const Rect& bounds, const LabelStyle& style)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, style)) {
  impl_->FitSize();
}

Label::~Label() = default;

void Label::SetText(const std::string& text) {
  // The same text again (a readout refreshed each tick) costs the window system nothing.
  if (text == impl_->text) return;
  impl_->text = text;
  if (const HWND hwnd = impl_->window.get()) {
    // Also the window's own text, so that tools reading windows see it.
    SetWindowTextW(hwnd, win32::Widen(text).c_str());
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  impl_->FitSize();
}

const std::string& Label::Text() const { return impl_->text; }
Rect Label::Bounds() const { return impl_->bounds; }

void Label::SetBounds(const Rect& bounds) {
  impl_->bounds = bounds;
  if (const HWND hwnd = impl_->window.get())
    SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, std::max(bounds.Width(), 0),
                 std::max(bounds.Height(), 0), SWP_NOZORDER | SWP_NOACTIVATE);
  impl_->FitSize();
}

void Label::SetBackColor(Color color) {
  impl_->style.backColor = LabelColor(color);
  if (const HWND hwnd = impl_->window.get()) InvalidateRect(hwnd, nullptr, FALSE);
}

Color Label::BackColor() const {
  if (impl_->style.backColor) return *impl_->style.backColor;
  return impl_->window.get() ? impl_->parent.surface.backColor : Color{};
}

void Label::SetFont(const FontSpec& font) {
  win32::Font made = MakeFont(font, false, impl_->parent.dpi);
  if (!made) return;  // the old font stays, as on a surface
  // The new font is in place before the old one goes; neither is left selected anywhere.
  impl_->font = std::move(made);
  impl_->style.font = font;
  if (const HWND hwnd = impl_->window.get()) InvalidateRect(hwnd, nullptr, FALSE);
  impl_->FitSize();
}

FontSpec Label::Font() const {
  if (impl_->style.font) return *impl_->style.font;
  return win32::DialogFontSpec(impl_->window.get());
}

void Label::SetVisible(bool visible) {
  if (const HWND hwnd = impl_->window.get()) ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool Label::Visible() const {
  const HWND hwnd = impl_->window.get();
  return hwnd && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

HWND win32::NativeHandle(const Label& label) { return NativeSide::Of(label).window.get(); }

}  // namespace platform
