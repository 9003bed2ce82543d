// Child control helpers: classes, the dialog font, parent-image backgrounds.
#include "platform/win32/control_window.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <commctrl.h>

#include "platform/win32/accessible.h"
#include "platform/win32/system_dll.h"
#include "platform/win32/wide.h"

namespace platform {

Color DialogFaceColor() { return GetSysColor(COLOR_BTNFACE) & 0xFFFFFF; }

}  // namespace platform

namespace platform::win32 {

void RegisterControlClass(const wchar_t* name, WNDPROC procedure) {
  static std::mutex guard;
  static std::set<std::wstring> registered;
  std::lock_guard<std::mutex> lock(guard);
  if (!registered.insert(name).second) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

namespace {

// The functions of Windows 10 (1607) for a monitor's own resolution, where user32 has them.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using SystemParametersForDpiFunction = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

template <typename Function>
Function User32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(
                      reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                : nullptr;
}

int ScreenDpi() {
  const ScreenDc screen;
  const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

}  // namespace

LOGFONTW DialogLogFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (dpi > 0) {
    static const auto forDpi =
        User32Function<SystemParametersForDpiFunction>("SystemParametersInfoForDpi");
    if (forDpi && forDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi))
      return metrics.lfMessageFont;
    // Without it, the screen's font scaled to the monitor's resolution.
    LOGFONTW scaled = DialogLogFont();
    scaled.lfHeight = MulDiv(scaled.lfHeight, dpi, ScreenDpi());
    return scaled;
  }
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    return metrics.lfMessageFont;
  // Without the metrics, the stock GUI font's description.
  LOGFONTW stock{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
  return stock;
}

Font DialogFont(int dpi) {
  const LOGFONTW description = DialogLogFont(dpi);
  return Font(CreateFontIndirectW(&description));
}

int WindowDpi(HWND window) {
  static const auto forWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (forWindow && window) {
    if (const UINT dpi = forWindow(window); dpi > 0) return static_cast<int>(dpi);
  }
  return ScreenDpi();
}

std::string TextOf(HWND window) {
  if (!window) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

int PixelsPerInchY(HWND window) {
  const WindowDc dc(window);
  const int dpi = dc.get() ? GetDeviceCaps(dc.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : 96;
}

FontSpec DialogFontSpec(HWND window) {
  const LOGFONTW description = DialogLogFont();
  FontSpec font;
  font.name = Narrow(description.lfFaceName);
  font.bold = description.lfWeight >= FW_BOLD;
  font.italic = description.lfItalic != 0;
  font.underline = description.lfUnderline != 0;
  font.strikethrough = description.lfStrikeOut != 0;
  const int dpi = PixelsPerInchY(window);
  int characterHeight = -description.lfHeight;
  if (description.lfHeight >= 0) {
    // A cell height (or the default): the character height is the cell less its leading.
    const Font font(CreateFontIndirectW(&description));
    const WindowDc dc(window);
    TEXTMETRICW metrics{};
    if (font && dc.get()) {
      const SelectGuard selected(dc.get(), font.get());
      GetTextMetricsW(dc.get(), &metrics);
    }
    characterHeight = metrics.tmHeight - metrics.tmInternalLeading;
  }
  font.sizePoints = characterHeight * 72.0 / dpi;
  return font;
}

void PaintParentImage(HWND child, HDC dc, const Window::Impl& parent) {
  RECT client{};
  GetClientRect(child, &client);
  POINT origin{0, 0};
  MapWindowPoints(child, parent.window.get(), &origin, 1);
  const Surface::Impl& image = parent.surface;
  const Brush back(CreateSolidBrush(image.backColor & 0xFFFFFF));
  if (back) FillRect(dc, &client, back.get());
  // Only what the image holds; beyond it stays back colour.
  const int width = std::min<int>(client.right, image.width - origin.x);
  const int height = std::min<int>(client.bottom, image.height - origin.y);
  if (image.image && width > 0 && height > 0 && origin.x >= 0 && origin.y >= 0)
    BitBlt(dc, 0, 0, width, height, image.dc.get(), origin.x, origin.y, SRCCOPY);
}

namespace {

// The window's rectangle in its parent's client pixels.
RECT PlaceOnParent(HWND window) {
  RECT place{};
  GetWindowRect(window, &place);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The visible siblings after the holder in the stacking order that lie within it.
template <typename Visit>
void ForEachHeld(HWND holder, Visit visit) {
  if (!(GetWindowLongPtrW(holder, GWL_EXSTYLE) & WS_EX_TRANSPARENT)) return;
  const RECT outer = PlaceOnParent(holder);
  for (HWND sibling = GetWindow(holder, GW_HWNDNEXT); sibling;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (!IsWindowVisible(sibling)) continue;
    RECT place = PlaceOnParent(sibling);
    if (place.left < outer.left || place.top < outer.top || place.right > outer.right ||
        place.bottom > outer.bottom)
      continue;
    OffsetRect(&place, -outer.left, -outer.top);
    if (!visit(sibling, place)) return;
  }
}

// A screen reader reads the children in their stacking order, top first: each new one goes
// below those made before it, so that they read in the order of making (the keyboard's). An
// earlier one that holds it whole (the version box under its links, a frame under its
// controls) lets it show through: it clips no sibling and leaves out those it holds as it
// paints (LeaveOutHeld), and hands the pointer on to them (HeldAt).
void Stack(HWND child, HWND parent, const Rect& bounds) {
  SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (HWND sibling = GetWindow(parent, GW_CHILD); sibling && sibling != child;
       sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    const RECT place = PlaceOnParent(sibling);
    if (place.left <= bounds.left && place.top <= bounds.top && place.right >= bounds.right &&
        place.bottom >= bounds.bottom) {
      const LONG_PTR extended = GetWindowLongPtrW(sibling, GWL_EXSTYLE);
      if (!(extended & WS_EX_TRANSPARENT))
        SetWindowLongPtrW(sibling, GWL_EXSTYLE, extended | WS_EX_TRANSPARENT);
    }
  }
}

}  // namespace

void LeaveOutHeld(HWND holder, HDC dc) {
  ForEachHeld(holder, [dc](HWND, const RECT& place) {
    ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
    return true;
  });
}

bool HeldAt(HWND holder, POINT client) {
  bool held = false;
  ForEachHeld(holder, [&](HWND, const RECT& place) {
    held = PtInRect(&place, client) != FALSE;
    return !held;
  });
  return held;
}

HWND CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, const Rect& bounds,
                 HWND parent, int id, void* createParam) {
  const HWND child = CreateWindowExW(
      0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, bounds.left, bounds.top,
      bounds.Width(), bounds.Height(), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      GetModuleHandleW(nullptr), createParam);
  if (child) Stack(child, parent, bounds);
  return child;
}

namespace {

// The common controls' subclassing, all three or none: a control is subclassed only when
// the library that forwards its messages is there.
struct SubclassFunctions {
  decltype(&SetWindowSubclass) set = nullptr;
  decltype(&RemoveWindowSubclass) remove = nullptr;
  decltype(&DefSubclassProc) next = nullptr;
  explicit operator bool() const { return set && remove && next; }
};

const SubclassFunctions& Subclassing() {
  static const SubclassFunctions functions = [] {
    constexpr SystemDll library = SystemDll::CommonControls;
    SubclassFunctions found;
    found.set = SystemFunction<decltype(&SetWindowSubclass)>(library, "SetWindowSubclass");
    found.remove =
        SystemFunction<decltype(&RemoveWindowSubclass)>(library, "RemoveWindowSubclass");
    found.next = SystemFunction<decltype(&DefSubclassProc)>(library, "DefSubclassProc");
    return found ? found : SubclassFunctions{};
  }();
  return functions;
}

}  // namespace

SystemControl::SystemControl(Window& parent) : parent_(ImplOf(parent)) {}

SystemControl::~SystemControl() { Destroy(); }

bool SystemControl::Create(const wchar_t* className, const std::string& text, DWORD style,
                           const Rect& bounds, bool tabStop, int id) {
  const HWND parentWindow = parent_.window.get();
  if (!parentWindow) return false;
  if (id == 0) id = parent_.nextControlId++;
  // Each control is a group of its own: the arrow keys stay with the control.
  if (tabStop) style |= WS_TABSTOP | WS_GROUP;
  // The common controls come with the first control, before any dialog shows: the manifest
  // asks for their version 6, whose classes then stand for the system's buttons and boxes.
  static std::once_flag commonControls;
  std::call_once(commonControls,
                 [] { InitCommonControlClasses(ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS); });
  hwnd_ = CreateChild(className, Widen(text).c_str(), style, bounds, parentWindow, id, nullptr);
  if (!hwnd_) return false;
  SetPropW(hwnd_, kChildControlProperty, static_cast<ChildControl*>(this));
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(parent_.TakeControlFont()), FALSE);
  SetPropW(parentWindow, kDialogKeysProperty, reinterpret_cast<HANDLE>(1));
  tabStop_ = tabStop;
  if (tabStop_) parent_.AddTabStop(hwnd_);
  return true;
}

bool SystemControl::Alive() const {
  // The parent's end destroyed the control; the check also keeps a reused handle safe.
  return hwnd_ && IsWindow(hwnd_) &&
         GetPropW(hwnd_, kChildControlProperty) == static_cast<const ChildControl*>(this);
}

void SystemControl::SetShown(bool shown) {
  if (!Alive()) return;
  const HWND focus = GetFocus();
  const bool hadFocus = focus && (focus == hwnd_ || IsChild(hwnd_, focus));
  ShowWindow(hwnd_, shown ? SW_SHOWNA : SW_HIDE);
  // The system hands the focus of a hidden control to the window itself, or to nothing.
  const HWND now = GetFocus();
  if (!shown && hadFocus && (!now || now == hwnd_ || now == parent_.window.get()))
    parent_.MoveFocus(false);
}

void SystemControl::Place(const Rect& bounds) {
  if (Alive())
    SetWindowPos(hwnd_, nullptr, bounds.left, bounds.top, std::max(bounds.Width(), 0),
                 std::max(bounds.Height(), 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE SystemControl::CaptionExtent(int width) const {
  const std::wstring text = Widen(TextOf(hwnd_));
  const WindowDc dc(hwnd_);
  if (!dc.get()) return SIZE{0, 0};
  const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0));
  const HGDIOBJ old = font ? SelectObject(dc.get(), font) : nullptr;
  RECT extent{0, 0, std::max(width, 1), 0};
  DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent,
            DT_CALCRECT | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  if (old) SelectObject(dc.get(), old);
  return SIZE{extent.right - extent.left, extent.bottom - extent.top};
}

int SystemControl::Scaled(int pixels) const { return MulDiv(pixels, WindowDpi(hwnd_), 96); }

void SystemControl::Destroy() {
  if (!Alive()) {
    hwnd_ = nullptr;
    return;
  }
  if (subclassed_) Subclassing().remove(hwnd_, SubclassProc, 0);
  subclassed_ = false;
  RemovePropW(hwnd_, kChildControlProperty);
  if (tabStop_) parent_.RemoveTabStop(hwnd_);
  DestroyWindow(std::exchange(hwnd_, nullptr));
  parent_.DropControlFont();
}

void SystemControl::Subclass() {
  const SubclassFunctions& functions = Subclassing();
  if (hwnd_ && !subclassed_ && functions)
    subclassed_ =
        functions.set(hwnd_, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

LRESULT SystemControl::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETOBJECT) {
    if (const auto answer = AnswerGetObject(hwnd, wParam, lParam, FactsOf(Accessible(), AccessibleRole())))
      return *answer;
  }
  return Subclassing().next(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK SystemControl::SubclassProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* control = reinterpret_cast<SystemControl*>(data);
  if (message == WM_NCDESTROY) {
    // Taken along by the parent: the owner finds it gone.
    Subclassing().remove(hwnd, SubclassProc, 0);
    control->subclassed_ = false;
    return Subclassing().next(hwnd, message, wParam, lParam);
  }
  const LRESULT result = control->OnMessage(hwnd, message, wParam, lParam);
  InvalidateChangedSurfaces();  // a key handler may have drawn
  return result;
}

}  // namespace platform::win32
