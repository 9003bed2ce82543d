// The top-level window: one class, one small window procedure forwarding to the object.
#include "platform/window.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include <windowsx.h>

#include "platform/win32/accessible.h"
#include "platform/win32/control_window.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/native_handle.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_impl.h"

namespace platform {

namespace {

constexpr wchar_t kWindowClass[] = L"TavikWindow";
constexpr wchar_t kPlainWindowClass[] = L"TavikPlainWindow";
constexpr wchar_t kOwnerClass[] = L"TavikOwner";

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* impl = reinterpret_cast<Window::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!impl) return DefWindowProcW(hwnd, message, wParam, lParam);
  const LRESULT result = impl->Handle(hwnd, message, wParam, lParam);
  // What a handler drew reaches its window before the thread next waits, whichever loop
  // (the program's, a menu's, a move's) dispatched the message.
  win32::InvalidateChangedSurfaces();
  return result;
}

// Windows that show the program's icon (dialogs, a window in the task bar) get it from their
// class; a frameless tool window (the gauge, a notice) shows none, and its class loads none:
// under Wine the icons cost a start milliseconds before the first window can show.
const wchar_t* RegisterWindowClass(HINSTANCE instance, bool withIcon) {
  static std::once_flag onceIcon, oncePlain;
  std::call_once(withIcon ? onceIcon : oncePlain, [instance, withIcon] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    if (withIcon) {
      // The program's icon (resource 1), where it has one, for the task bar and Alt+Tab.
      windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
      // Its small size read from the resource (shared, as the large one: the system's to
      // free). Left to the system it is scaled from the large one, milliseconds under Wine.
      windowClass.hIconSm = static_cast<HICON>(
          LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                     GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    windowClass.lpszClassName = withIcon ? kWindowClass : kPlainWindowClass;
    RegisterClassExW(&windowClass);
  });
  return withIcon ? kWindowClass : kPlainWindowClass;
}

// The hidden owner never closes on request: it would take its dialogs along.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) return 0;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Owned by a window that is never shown, a dialog (or the gauge) has no task-bar button of
// its own, yet keeps a normal caption and its place in Alt+Tab (a tool window would lose
// both). One per thread, made for the first such window and destroyed after the last.
std::shared_ptr<UniqueWindow> HiddenOwner(HINSTANCE instance) {
  thread_local std::weak_ptr<UniqueWindow> shared;
  if (auto owner = shared.lock()) return owner;
  static std::once_flag once;
  std::call_once(once, [instance] {
    WNDCLASSEXW ownerClass{};
    ownerClass.cbSize = sizeof(ownerClass);
    ownerClass.lpfnWndProc = OwnerProc;
    ownerClass.hInstance = instance;
    ownerClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    ownerClass.lpszClassName = kOwnerClass;
    RegisterClassExW(&ownerClass);
  });
  auto owner = std::make_shared<UniqueWindow>();
  owner->adopt(CreateWindowExW(0, kOwnerClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               instance, nullptr));
  if (!owner->get()) return nullptr;
  shared = owner;
  return owner;
}

ChildControl* ChildControlOf(HWND child) {
  return child ? static_cast<ChildControl*>(GetPropW(child, kChildControlProperty)) : nullptr;
}

// The keys a window hears itself, as the portable side names them.
std::optional<KeyStroke> KeyOf(UINT message, WPARAM key) {
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return std::nullopt;
  KeyStroke press;
  switch (key) {
    case VK_LEFT: press.key = WindowKey::Left; break;
    case VK_RIGHT: press.key = WindowKey::Right; break;
    case VK_UP: press.key = WindowKey::Up; break;
    case VK_DOWN: press.key = WindowKey::Down; break;
    case VK_ESCAPE: press.key = WindowKey::Escape; break;
    case VK_APPS: press.key = WindowKey::Menu; break;
    case VK_F10: press.key = WindowKey::F10; break;  // a system key: WM_SYSKEYDOWN
    default: press.key = WindowKey::Other; break;
  }
  press.shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  press.control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  press.alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
  return press;
}

struct ButtonMessage {
  MouseButton button;
  bool down;
};

std::optional<ButtonMessage> ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: return ButtonMessage{MouseButton::Left, true};
    case WM_LBUTTONUP: return ButtonMessage{MouseButton::Left, false};
    case WM_RBUTTONDOWN: return ButtonMessage{MouseButton::Right, true};
    case WM_RBUTTONUP: return ButtonMessage{MouseButton::Right, false};
    case WM_MBUTTONDOWN: return ButtonMessage{MouseButton::Middle, true};
    case WM_MBUTTONUP: return ButtonMessage{MouseButton::Middle, false};
    default: return std::nullopt;
  }
}

}  // namespace

Window::Impl::Impl(Window& outer, const WindowOptions& options)
    : owner(outer), framed(options.framed) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  const wchar_t* windowClass =
      RegisterWindowClass(instance, options.framed || options.showInTaskbar);
  // Child controls paint themselves; the image is not drawn over them.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  DWORD exStyle = options.showInTaskbar ? WS_EX_APPWINDOW : 0;
  if (options.framed) {
    style |= WS_CAPTION | WS_SYSMENU;
    exStyle |= WS_EX_DLGMODALFRAME;
  }
  if (!options.showInTaskbar && (options.framed || options.inSwitcher))
    hiddenOwner = HiddenOwner(instance);
  // A frameless window out of the switcher, or one whose owner could not be made: a tool
  // window stays off the bar.
  if (!options.showInTaskbar && !hiddenOwner) exStyle |= WS_EX_TOOLWINDOW;
  // A smooth frameless window is given its picture, alpha and all (UpdateLayeredWindow).
  const bool layered = options.smooth && !options.framed;
  if (layered) exStyle |= WS_EX_LAYERED;
  // Made top-most, the window needs no change of band before its first showing.
  if (options.topMost) exStyle |= WS_EX_TOPMOST;
  const std::wstring title = win32::Widen(options.title);
  // The place's size is the client area's: a frame is added around it.
  RECT whole{0, 0, 0, 0};
  if (options.place != Rect{}) {
    whole = RECT{0, 0, std::max(options.place.Width(), 0), std::max(options.place.Height(), 0)};
    AdjustWindowRectEx(&whole, style, FALSE, exStyle);
  }
  const int left = options.place.left, top = options.place.top;
  // WM_NCCREATE stores this, and the messages of the creation already reach it.
  window.adopt(CreateWindowExW(exStyle, windowClass, title.c_str(), style, left, top,
                               whole.right - whole.left, whole.bottom - whole.top,
                               hiddenOwner ? hiddenOwner->get() : nullptr, nullptr, instance,
                               this));
  surface.window = window.get();
  // Made on a monitor of another resolution than the system's, its controls' fonts follow
  // that monitor from the start, as the forms' twips do.
  if (const int made = win32::WindowDpi(window.get()); made != win32::PixelsPerInchY(nullptr))
    dpi = made;
  if (options.smooth) surface.MakeSmooth();
  surface.layered =
      layered && (GetWindowLongPtrW(window.get(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  FitSurface();
}

Window::Impl::~Impl() {
  window.reset();
  surface.window = nullptr;
}

void Window::Impl::FitSurface() {
  RECT client{};
  if (window.get() && GetClientRect(window.get(), &client))
    surface.SetSize(client.right - client.left, client.bottom - client.top);
}

HFONT Window::Impl::TakeControlFont() {
  if (controlFontUsers++ == 0) controlFont = win32::DialogFont(dpi);
  return controlFont.get();
}

void Window::Impl::DropControlFont() {
  if (controlFontUsers > 0 && --controlFontUsers == 0) controlFont.reset();
}

void Window::Impl::ChangeDpi(int newDpi) {
  dpi = newDpi;
  const HWND hwnd = window.get();
  if (!hwnd) return;
  if (controlFontUsers > 0) {
    if (win32::Font made = win32::DialogFont(dpi)) {
      const auto old = reinterpret_cast<WPARAM>(controlFont.get());
      for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (static_cast<WPARAM>(SendMessageW(child, WM_GETFONT, 0, 0)) == old)
          SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
      }
      // No control holds the old font any more: it goes now.
      controlFont = std::move(made);
    }
  }
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, win32::kRemakeFontMessage, 0, 0);
}

HBRUSH Window::Impl::BackColorBrush() {
  const Color color = surface.backColor & 0xFFFFFF;
  if (!backBrush || backBrushColor != color) {
    backBrush.reset(CreateSolidBrush(color));
    backBrushColor = color;
  }
  return backBrush.get();
}

LRESULT Window::Impl::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto button = ButtonOf(message)) {
    // A copy: the handler may replace itself, or destroy the window.
    const auto handler = button->down ? owner.onMouseDown : owner.onMouseUp;
    if (handler) handler(button->button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    return 0;
  }
  if (const auto handled = HandleNavigation(hwnd, message, wParam, lParam)) return *handled;
  if (const auto key = KeyOf(message, wParam)) {
    // A copy: the handler may replace itself, or destroy the window.
    if (const auto handler = owner.onKeyDown; handler && handler(*key)) return 0;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  switch (message) {
    case WM_GETOBJECT:
      // The client area under its own name; the system's object for everything else.
      if (static_cast<LONG>(lParam) == static_cast<LONG>(OBJID_CLIENT) && !accessibleName.empty())
        if (const LRESULT object = win32::AnswerClientObject(hwnd, wParam, accessibleName))
          return object;
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      if (const HDC dc = BeginPaint(hwnd, &paint)) {
        surface.PaintOnto(dc, paint.rcPaint);
        EndPaint(hwnd, &paint);
      }
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(hwnd, &client);
      surface.PaintOnto(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the image covers the whole client area
    case WM_MOUSEMOVE: {
      if (!trackingLeave) {
        // The system reports the leaving once per request.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
        trackingLeave = TrackMouseEvent(&track) != FALSE;
      }
      const bool held = (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0;
      if (const auto handler = owner.onMouseMove)
        handler(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), held);
      return 0;
    }
    case WM_MOUSELEAVE:
      trackingLeave = false;
      if (const auto handler = owner.onMouseLeave) handler();
      return 0;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) surface.SetSize(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_CLOSE:
      if (const auto handler = owner.onClose) handler();
      else DestroyWindow(hwnd);
      return 0;
    case WM_COMMAND:
      // Escape without a cancel button comes as IDCANCEL from no control: nothing to press.
      if (auto* control = ChildControlOf(reinterpret_cast<HWND>(lParam)))
        control->OnCommand(HIWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (auto* control = header ? ChildControlOf(header->hwndFrom) : nullptr)
        return control->OnNotify(*header);
      return 0;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (auto* control = ChildControlOf(reinterpret_cast<HWND>(lParam)))
        control->OnScroll(LOWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
      if (const auto* control = ChildControlOf(reinterpret_cast<HWND>(lParam));
          control && control->OnWindowBackColor()) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, surface.backColor & 0xFFFFFF);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(BackColorBrush());
      }
      break;
    case win32::kDpiChangedMessage: {
      // X and Y are the same on every monitor; Y is the unit of font heights.
      const int newDpi = HIWORD(wParam);
      const auto* rect = reinterpret_cast<const RECT*>(lParam);
      const Rect suggested =
          rect ? Rect{rect->left, rect->top, rect->right, rect->bottom} : owner.Bounds();
      if (newDpi > 0) ChangeDpi(newDpi);
      if (const auto handler = owner.onDpiChanged) handler(owner.Dpi(), suggested);
      else owner.SetBounds(suggested);
      return 0;
    }
    case WM_DISPLAYCHANGE:
      if (const auto handler = owner.onDisplayChanged) handler();
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The session ends after this returns: the last chance to save.
      if (wParam == TRUE) {
        if (const auto handler = owner.onClose) handler();
      }
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      window.forget();
      surface.window = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

Window::Window(const WindowOptions& options)
    : impl_(std::make_unique<Impl>(*this, options)), surface_(impl_->surface) {
  topMost_ = options.topMost && Created();
}

Window::~Window() = default;

void Window::ApplyShown() {
  const HWND hwnd = impl_->window.get();
  if (!shown_) {
    ShowWindow(hwnd, SW_HIDE);
    return;
  }
  // UpdateWindow paints what is invalid by now: everything drawn so far.
  win32::InvalidateChangedSurfaces();
  if (impl_->framed) {
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
  } else {
    ShowWindow(hwnd, SW_SHOWNA);
  }
  UpdateWindow(hwnd);
}

// Destroyed by the system (a close without a handler), the window is not created any more.
bool Window::Created() const { return impl_->window.get() != nullptr; }

// Moving to where the window stands still goes to the system: under a window manager Wine
// sends the place to the X server again, which brings the two back into step.
void Window::Move(int left, int top) {
  SetWindowPos(impl_->window.get(), nullptr, left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void Window::Resize(int width, int height) {
  const HWND hwnd = impl_->window.get();
  if (!hwnd) return;
  // The size is the client area's: a frame is added around it.
  RECT outer{0, 0, std::max(width, 0), std::max(height, 0)};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  // The same size again changes nothing but costs milliseconds under Wine.
  RECT now{};
  const bool same = GetWindowRect(hwnd, &now) && now.right - now.left == outer.right - outer.left &&
                    now.bottom - now.top == outer.bottom - outer.top;
  if (!same)
    SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  impl_->FitSurface();
}

void Window::SetBounds(const Rect& whole) {
  const HWND hwnd = impl_->window.get();
  if (!hwnd) return;
  SetWindowPos(hwnd, nullptr, whole.left, whole.top, std::max(whole.Width(), 0),
               std::max(whole.Height(), 0), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  impl_->FitSurface();
}

void Window::SetOuterWidth(int width) {
  const HWND hwnd = impl_->window.get();
  RECT now{};
  if (!hwnd || !GetWindowRect(hwnd, &now)) return;
  SetWindowPos(hwnd, nullptr, 0, 0, std::max(width, 0), now.bottom - now.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  impl_->FitSurface();
}

namespace {

// How long a drop may wait for the window system to report where the window ended.
constexpr DWORD kDropReportMs = 300;

// The window manager moves a managed window itself, and Wine's loop ends as soon as the
// button is up: the manager's report of the last place can come after that. Without a
// manager that holds it at an edge the window moved as far as the pointer did.
void AwaitDropReport(HWND hwnd, const RECT& start, POINT pressed) {
  POINT released{};
  if (!GetCursorPos(&released)) return;
  const LONG left = start.left + released.x - pressed.x;
  const LONG top = start.top + released.y - pressed.y;
  const DWORD since = GetTickCount();
  RECT now{};
  while (GetWindowRect(hwnd, &now) && (now.left != left || now.top != top) &&
         GetTickCount() - since < kDropReportMs) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    // A quit request stays queued for the loop that is to end; the window may have gone.
    if (const auto quit = win32::DrainMessages()) {
      PostQuitMessage(*quit);
      return;
    }
  }
}

}  // namespace

void Window::BeginSystemMove() {
  const HWND hwnd = impl_->window.get();
  // Without a pressed button the move loop would wait for a release that never comes.
  if (!hwnd || !(GetKeyState(VK_LBUTTON) & 0x8000)) return;
  win32::SettlePending();
  // A layered window's picture sets its place again, from where the system last knew it:
  // none while the window manager moves it.
  const win32::HoldLayeredPictures held;
  // Wine hands an active frameless window over to the window manager at the first change
  // made to it, mapping it afresh; half-way through the loop that loses the button's
  // release. A change of nothing makes the hand-over come first.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  RECT start{};
  POINT cursor{};
  if (!GetWindowRect(hwnd, &start) || !GetCursorPos(&cursor)) return;
  ReleaseCapture();
  // As a press on a caption: the system's loop moves the window until the button is up.
  SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
  if (IsWindow(hwnd)) AwaitDropReport(hwnd, start, cursor);
}

Rect Window::Bounds() const {
  RECT bounds{};
  if (!impl_->window.get() || !GetWindowRect(impl_->window.get(), &bounds)) return {};
  return Rect{bounds.left, bounds.top, bounds.right, bounds.bottom};
}

void Window::SetEllipticRegion(int width, int height) {
  // A layered window's shape is the alpha of its picture, soft at the edge.
  if (impl_->surface.layered) {
    impl_->surface.SetShape(width, height);
    return;
  }
  const HWND hwnd = impl_->window.get();
  // The region in force already: setting it again costs milliseconds under Wine.
  if (hwnd && width == impl_->regionWidth && height == impl_->regionHeight) return;
  win32::Region region(CreateEllipticRgn(0, 0, width, height));
  if (!region || !hwnd) return;
  // On success the region is the system's, to delete with the window.
  if (SetWindowRgn(hwnd, region.get(), TRUE)) {
    region.release();
    impl_->regionWidth = width;
    impl_->regionHeight = height;
  }
}

void Window::ApplyTopMost() {
  // Also when it is top-most already: the call raises it above the X server's other windows.
  SetWindowPos(impl_->window.get(), topMost_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void Window::SetTitle(const std::string& title) {
  if (const HWND hwnd = impl_->window.get()) SetWindowTextW(hwnd, win32::Widen(title).c_str());
}

std::string Window::Title() const { return win32::TextOf(impl_->window.get()); }

// The system tells listening clients itself once the window answers with the new name.
void Window::ApplyAccessibleName() {
  impl_->accessibleName = win32::Widen(accessibleName_);
  if (const HWND hwnd = impl_->window.get())
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

FontSpec Window::Font() const { return win32::DialogFontSpec(impl_->window.get()); }

int Window::PixelsPerInchY() const { return win32::PixelsPerInchY(impl_->window.get()); }

int Window::Dpi() const {
  return impl_->dpi > 0 ? impl_->dpi : win32::WindowDpi(impl_->window.get());
}

Surface& Window::surface() { return surface_; }

namespace win32 {

HWND NativeHandle(const Window& window) { return ImplOf(window).window.get(); }

Color ImagePixel(const Window& window, int x, int y) {
  return ImplOf(window).surface.PixelAt(x, y);
}

unsigned long LayeredHandOvers(const Window& window) { return ImplOf(window).surface.handOvers; }

std::uint32_t LayeredPixel(const Window& window, int x, int y) {
  const Surface::Impl& surface = ImplOf(window).surface;
  if (!surface.layered || !surface.layeredBits || x < 0 || y < 0 || x >= surface.width ||
      y >= surface.height)
    return 0;
  return surface.layeredBits[static_cast<std::size_t>(y) * surface.width + x];
}

}  // namespace win32

}  // namespace platform
