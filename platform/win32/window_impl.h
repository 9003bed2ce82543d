// A window's native side: its HWND, the image it paints from, and the messages it turns into
// the Window's events.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_rules.h"
#include "platform/native_side.h"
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

// A child control that hears of its notifications (WM_COMMAND, WM_NOTIFY, the scroll
// messages) through its parent.
class ChildControl {
 public:
  virtual void OnCommand(WORD code) = 0;
  virtual LRESULT OnNotify(const NMHDR&) { return 0; }
  virtual void OnScroll(WORD) {}
  // Check boxes and frames are drawn on the window's back colour (WM_CTLCOLORSTATIC).
  virtual bool OnWindowBackColor() const { return false; }

 protected:
  ~ChildControl() = default;
};

// The window property that names a child's ChildControl.
inline constexpr wchar_t kChildControlProperty[] = L"TavikChildControl";
// Set on a link label's window: a tab stop that keeps Enter for itself (LinkStop).
inline constexpr wchar_t kLinkProperty[] = L"TavikLink";
// Set on a window with dialog controls: the event pump gives its keys to the dialog manager,
// so that Enter presses the default button and Escape the cancel button (IDCANCEL).
inline constexpr wchar_t kDialogKeysProperty[] = L"TavikDialogKeys";
// Sent to such a window for Enter (wParam VK_RETURN) or Escape (VK_ESCAPE) that no control
// keeps: the window presses the button EnterStop or EscapeStop chooses.
inline constexpr UINT kDialogKeyMessage = WM_APP + 0x53;

struct Window::Impl {
  Impl(Window& outer, const WindowOptions& options);
  ~Impl();
  LRESULT Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Takes the client area's size after a change of the window's.
  void FitSurface();
  // The keyboard navigation among the controls, in dialog_navigation.cpp from here to
  // ShowDefaultFrame. Its share of the window's messages (focus, Tab, the default button's
  // id); none when the message is not one of them, or goes on to the system as well.
  std::optional<LRESULT> HandleNavigation(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Keyboard navigation in creation order (the stacking order is the reverse: later controls
  // lie over earlier ones, so the dialog manager's own Tab order would run backwards).
  void AddTabStop(HWND control);
  void RemoveTabStop(HWND control);
  void MoveFocus(bool backward);
  // The default button's frame goes to the push button that takes the focus, and back to
  // the default button when the focus goes to another kind of control of the window.
  void ShowDefaultFrame(HWND focus);
  // The tab stops as the dialog rules see them, and the one that holds the given focus.
  std::vector<DialogStop> DialogStops() const;
  int TabStopOf(HWND focus) const;
  // The one font the system's controls share, made for the first and deleted after the last.
  HFONT TakeControlFont();
  void DropControlFont();
  // A brush of the image's back colour, for controls drawn on it.
  HBRUSH BackColorBrush();
  // Takes the DPI of a WM_DPICHANGED: the controls' shared font and the labels' own fonts
  // are made again at it, and the old ones deleted.
  void ChangeDpi(int newDpi);

  Window& owner;
  Surface::Impl surface;
  bool framed = false;
  int nextControlId = 1000;
  int defaultButtonId = 0;  // 0: none
  HWND framedButton = nullptr;  // the push button drawn with the default frame now
  std::vector<HWND> tabStops;
  HWND lastFocus = nullptr;  // the control to give the focus back to on activation
  win32::Font controlFont;
  int controlFontUsers = 0;
  int dpi = 0;  // from the last WM_DPICHANGED; 0: none came, the system's is in force
  win32::Brush backBrush;
  Color backBrushColor = 0;
  // The elliptic region in force, from the last SetEllipticRegion; -1: none.
  int regionWidth = -1;
  int regionHeight = -1;
  // A framed window out of the task bar is owned by a hidden window; it outlives the window.
  std::shared_ptr<UniqueWindow> hiddenOwner;
  bool trackingLeave = false;  // a TME_LEAVE request stands
  // The client area's name for assistive technology; empty: the system's (the window text).
  std::wstring accessibleName;
  UniqueWindow window;
};

namespace win32 {
// The native side of a Window.
inline Window::Impl& ImplOf(const Window& window) { return NativeSide::Of(window); }
}  // namespace win32

}  // namespace platform
