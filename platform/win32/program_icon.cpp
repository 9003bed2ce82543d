// The program's icon on a window: its icon resource drawn over the parent's image.
#include <algorithm>

#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"

namespace platform {

namespace {

// Shows the program's icon in a child window that seems transparent, because painting draws the
// parent's image first and the icon over it. The constructor loads the icon, then creates the
// window with the Impl as its parameter; IconProc looks that Impl up for a message and lets Handle
// answer. SetBounds loads the icon again for the new size before it moves the window. The parent
// is held by reference and must outlive the painting.
constexpr wchar_t kIconClass[] = L"TavikProgramIcon";
// Every program carries its icon as resource 1 (res/*.rc).
constexpr WORD kProgramIconResource = 1;

LRESULT CALLBACK IconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace

struct ProgramIcon::Impl {
  Window::Impl& parent;
  HICON icon = nullptr;
  bool ownsIcon = false;  // a shared system icon is not destroyed
  UniqueWindow window;

  Impl(ProgramIcon& owner, Window& parentWindow) : parent(win32::ImplOf(parentWindow)) {
    const Rect& bounds = owner.state_.bounds;
    LoadAt(bounds);
    win32::RegisterControlClass(kIconClass, IconProc);
    window.adopt(win32::CreateChild(kIconClass, L"", 0, bounds, parent.window.get(), 0, this));
  }

  // The window goes first, so no paint can reach an icon already destroyed.
  ~Impl() {
    window.reset();
    if (ownsIcon) DestroyIcon(icon);
  }

  // The icon's image of the place's size; the one loaded before is destroyed.
  void LoadAt(const Rect& bounds) {
    const auto made = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                    MAKEINTRESOURCEW(kProgramIconResource),
                                                    IMAGE_ICON, bounds.Width(), bounds.Height(),
                                                    LR_DEFAULTCOLOR));
    // ownsIcon still speaks of the previous icon here, so this must come before the assignments
    // below. On the first call it is false and nothing is destroyed.
    if (ownsIcon) DestroyIcon(icon);
    icon = made;
    ownsIcon = icon != nullptr;
    if (!icon) icon = LoadIconW(nullptr, IDI_APPLICATION);
  }

  void Paint(HWND hwnd, HDC dc) const {
    RECT client{};
    GetClientRect(hwnd, &client);
    win32::PaintParentImage(hwnd, dc, parent);
    DrawIconEx(dc, 0, 0, icon, client.right, client.bottom, 0, nullptr, DI_NORMAL);
  }

  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        if (const HDC dc = BeginPaint(hwnd, &paint)) {
          Paint(hwnd, dc);
          EndPaint(hwnd, &paint);
        }
        return 0;
      }
      case WM_PRINTCLIENT:
        Paint(hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_ERASEBKGND:
        // Reported as erased: painting begins with the parent's image, so a separate fill would
        // only flicker.
        return 1;
      case WM_NCDESTROY:
        // The last message a window gets, also when the parent's destruction takes it along.
        // Clearing the pointer cuts the dead window's tie to the Impl.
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

LRESULT CALLBACK IconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* icon = win32::ControlOf<ProgramIcon::Impl>(hwnd, message, lParam))
    return icon->Handle(hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

ProgramIcon::Impl* native::Make(ProgramIcon& icon, Window& parent) { return new ProgramIcon::Impl(icon, parent); }
void ProgramIcon::Release::operator()(Impl* impl) const { delete impl; }

// The icon is loaded anew at the new size.
void native::Place(ProgramIcon::Impl& icon, const Rect& bounds) {
  icon.LoadAt(bounds);
  if (const HWND hwnd = icon.window.get()) {
    SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, std::max(bounds.Width(), 0),
                 std::max(bounds.Height(), 0), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

HWND win32::NativeHandle(const ProgramIcon& icon) { return NativeSide::Of(icon).window.get(); }

}  // namespace platform
