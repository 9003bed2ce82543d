// A top-level window with a persistent drawing surface.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/surface.h"
#include "platform/types.h"

namespace platform {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// The keys a window hears itself; the others come as Other.
enum class WindowKey { Other, Left, Right, Up, Down, Escape, Menu, F10 };
struct KeyStroke {
  WindowKey key = WindowKey::Other;
  bool shift = false;
  bool control = false;
  bool alt = false;
  friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

struct WindowOptions {
  std::string title;
  bool showInTaskbar = false;
  // false: no border, no caption, no control box. true: a fixed dialog frame with a caption
  // and a close box, no minimise or maximise box, not resizable by the user.
  bool framed = false;
  // true: shapes, lines and text are drawn anti-aliased, and a frameless window's elliptic
  // shape has a soft edge where the window system can show one (else a plain region).
  bool smooth = false;
  // Where the window is made: left and top of the whole window, and the client area's size,
  // as Move and Resize take them. Made in place, the window system needs no move and no
  // resize before the first showing; empty: at 0, 0 with no size.
  Rect place{};
  // Made above the other windows (as SetTopMost(true) would set it afterwards).
  bool topMost = false;
  // Out of the task bar, a frameless window is still reached by the window switcher
  // (Alt+Tab), as a dialog is.
  bool inSwitcher = false;
};

class Window {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // A framed window (a dialog) comes to the front with the keyboard focus; a frameless one
  // is shown without taking the focus from the user's window.
  void Show();
  void Hide();
  bool Visible() const;
  // False when the system could not make the window; it then shows nothing.
  bool Created() const;

  // Screen pixels. Move places the whole window; Resize sets the client area's size (the
  // whole window when it has no frame); Bounds is the whole window.
  void Move(int left, int top);
  void Resize(int width, int height);
  Rect Bounds() const;
  // Places the whole window, frame included, at the rectangle.
  void SetBounds(const Rect& whole);
  // Sets the width the layout gives the whole window with the system's fixed dialog frame,
  // keeping the client area's height and the top-left: the client area is that width less
  // the frame. A window manager that draws a frame of its own (GTK) draws it around the same
  // client area, so the whole window may be wider or narrower than asked.
  void SetOuterWidth(int width);
  // Centres the whole window on the screen.
  void CentreOnScreen();

  // Runs the window system's own move loop, as if the button had been pressed on a title
  // bar: the window follows the pointer; returns when the button is released.
  void BeginSystemMove();

  // Clips the window to the ellipse inscribed in (0, 0)-(width, height), right and bottom
  // exclusive; outside it the window neither draws nor receives the mouse.
  void SetEllipticRegion(int width, int height);
  void SetTopMost(bool topMost);
  bool TopMost() const { return topMost_; }

  void SetTitle(const std::string& title);
  std::string Title() const;
  // What assistive technology (a screen reader) reads as the window's name, told to it only
  // when it changes; empty: the title.
  void SetAccessibleName(const std::string& name);
  const std::string& AccessibleName() const { return accessibleName_; }

  // The font the window's controls use, and the logical pixels per inch of its drawing
  // (vertically: the unit of font heights).
  FontSpec Font() const;
  int PixelsPerInchY() const;
  // The logical pixels per inch of the monitor the window is on (96 at 100 %), that of the
  // last DPI change once one came: what a form lays its twips out at.
  int Dpi() const;

  Surface& surface();

  // Client coordinates in pixels.
  std::function<void(MouseButton, int x, int y)> onMouseDown;
  std::function<void(MouseButton, int x, int y)> onMouseUp;
  // The pointer moved over the client area, and whether a button is held meanwhile.
  std::function<void(int x, int y, bool buttonHeld)> onMouseMove;
  // The pointer left the window (after at least one move over it).
  std::function<void()> onMouseLeave;
  // A key pressed while the window has the keyboard focus and no control of it takes the
  // key (a dialog's Escape without a cancel button comes here too). True: the key was used,
  // and the system does nothing more with it.
  std::function<bool(const KeyStroke&)> onKeyDown;
  // The system asks the window to close (its close message, log-off, shutdown). The window
  // stays until it is destroyed; the handler decides what follows.
  std::function<void()> onClose;
  // The window's monitor changed its resolution, or the window went onto one of another:
  // the new DPI and the whole-window rectangle the system suggests for it. The controls'
  // shared fonts are made again at the new DPI before. Without a handler the window takes
  // the suggested rectangle.
  std::function<void(int dpi, const Rect& suggested)> onDpiChanged;
  // The screens changed: a resolution, a monitor added or removed. Monitors() and the work
  // areas already give the new layout; the window stays where it was.
  std::function<void()> onDisplayChanged;

  struct Impl;

 private:
  friend struct NativeSide;
  std::unique_ptr<Impl> impl_;
  Surface surface_;

  // Flags as the program set them; the backend makes the system follow them.
  void ApplyShown();
  void ApplyTopMost();
  void ApplyAccessibleName();
  bool shown_ = false;
  std::string accessibleName_;
  bool topMost_ = false;
};

}  // namespace platform
