// What the backend's child controls share: their window classes, the system's dialog font,
// a background painted from the parent's image, and the base of the system's controls.
#pragma once
#include <string>

#include "platform/control_state.h"
#include "platform/types.h"
#include "platform/win32/gdi.h"
#include "platform/win32/window_impl.h"

namespace platform::win32 {

// Registers the class once per process.
void RegisterControlClass(const wchar_t* name, WNDPROC procedure);

// The font the system uses for message boxes and dialogs: at the screen's resolution, or
// (dpi > 0) at that of a monitor of dpi logical pixels per inch.
Font DialogFont(int dpi = 0);
LOGFONTW DialogLogFont(int dpi = 0);
// The logical pixels per inch of the monitor the window is on (GetDpiForWindow where the
// system has it), else the screen's.
int WindowDpi(HWND window);
// Sent to each child of a window whose DPI changed: a control with a font of its own makes
// it again at the window's new DPI.
inline constexpr UINT kRemakeFontMessage = WM_APP + 0x52;
// WM_DPICHANGED, which older headers lack.
inline constexpr UINT kDpiChangedMessage = 0x02E0;
// That font described in points at the window's resolution.
FontSpec DialogFontSpec(HWND window);
// GetDeviceCaps(LOGPIXELSY) of the window's DC (the screen's without a window).
int PixelsPerInchY(HWND window);

// A window's own text (caption, edit text) in UTF-8.
std::string TextOf(HWND window);

// A window's DC (GetDC), released when it goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Fills the child's client area with what the parent's image shows behind it.
void PaintParentImage(HWND child, HDC dc, const Window::Impl& parent);

// Makes a child window of the parent at the rectangle (parent client pixels), after the
// children made before it in the stacking order; one of them that holds it whole shows it
// through itself.
HWND CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, const Rect& bounds,
                 HWND parent, int id, void* createParam);

// For a control that holds others made after it: leaves them out of its painting, and
// whether the point (its client pixels) is on one of them.
void LeaveOutHeld(HWND holder, HDC dc);
bool HeldAt(HWND holder, POINT client);

// A control of one of the system's classes (button, edit, combo box, up-down) on a window: it
// uses the window's control font, hears of its notifications through the parent, takes part
// in the window's keyboard navigation, and goes with its parent when that goes first.
class SystemControl : public ChildControl {
 public:
  SystemControl(const SystemControl&) = delete;
  SystemControl& operator=(const SystemControl&) = delete;
  HWND hwnd() const { return hwnd_; }
  void OnCommand(WORD) override {}
  // Shows or hides it; a control that had the focus hands it on to the next one.
  void SetShown(bool shown);
  // Moves and sizes the control (parent client pixels).
  void Place(const Rect& bounds);
  // Its caption's size in its font: on one line (width 0), or broken into lines at the width.
  SIZE CaptionExtent(int width) const;
  // Pixels at 96 dots per inch in the control's resolution.
  int Scaled(int pixels) const;

 protected:
  explicit SystemControl(Window& parent);
  ~SystemControl();
  // Makes the control (id 0: the window's next); false when the system refused.
  bool Create(const wchar_t* className, const std::string& text, DWORD style,
              const Rect& bounds, bool tabStop, int id = 0);
  // Routes the control's own messages to OnMessage until it is destroyed.
  void Subclass();
  virtual LRESULT OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // What a screen reader reads of it beyond the system's own object (none: the system's).
  virtual AccessibleState Accessible() const { return {}; }
  // Its role (ROLE_SYSTEM_*), which the system's object of some classes does not tell.
  virtual long AccessibleRole() const { return 0; }
  // Destroys the control now (a subclassed control's owner calls it first in its destructor,
  // while OnMessage can still be reached); nothing once the parent has taken it along.
  void Destroy();
  // The control stands, and so its parent.
  bool Alive() const;

  Window::Impl& parent_;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR data);
  HWND hwnd_ = nullptr;
  bool tabStop_ = false;
  bool subclassed_ = false;
};

// The handler of a control's own window class, found where WM_NCCREATE stored it.
template <typename Impl>
Impl* ControlOf(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace platform::win32
