// A window's native side: its HWND, the image it paints from, and the messages it turns into
// the Window's events.
#pragma once
#include <utility>

#include "platform/window.h"
#include "platform/win32/surface_impl.h"

namespace platform {

// Owns a top-level window; destroying the window is the owner's last act.
class UniqueWindow {
 public:
  UniqueWindow() = default;
  UniqueWindow(const UniqueWindow&) = delete;
  UniqueWindow& operator=(const UniqueWindow&) = delete;
  ~UniqueWindow() { reset(); }
  HWND get() const { return hwnd_; }
  void adopt(HWND hwnd) { hwnd_ = hwnd; }
  // The system destroyed it: nothing left to destroy.
  void forget() { hwnd_ = nullptr; }
  void reset() {
    if (hwnd_) DestroyWindow(std::exchange(hwnd_, nullptr));
  }

 private:
  HWND hwnd_ = nullptr;
};

// A child control that hears of its notifications (WM_COMMAND) through its parent.
class ChildControl {
 public:
  virtual void OnCommand(WORD code) = 0;

 protected:
  ~ChildControl() = default;
};

// The window property that names a child's ChildControl.
inline constexpr wchar_t kChildControlProperty[] = L"TavikChildControl";
// Set on a window with push buttons: the event pump gives its keys to the dialog manager,
// so that Enter presses the default button.
inline constexpr wchar_t kDialogKeysProperty[] = L"TavikDialogKeys";

struct Window::Impl {
  Impl(Window& outer, const WindowOptions& options);
  ~Impl();
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Takes the client area's size after a change of the window's.
  void FitSurface();

  Window& owner;
  Surface::Impl surface;
  bool framed = false;
  int nextControlId = 1000;
  int defaultButtonId = 0;  // 0: none
  // The elliptic region in force, from the last SetEllipticRegion; -1: none.
  int regionWidth = -1;
  int regionHeight = -1;
  UniqueWindow window;
};

namespace win32 {
// The native side of a live Window.
Window::Impl& ImplOf(const Window& window);
}  // namespace win32

}  // namespace platform
