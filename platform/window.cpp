// The window's flags, kept here as the program set them; each backend only applies them.
#include "platform/window.h"

#include "platform/screen.h"

namespace platform {

void Window::Show() {
  if (!Created()) return;
  shown_ = true;
  ApplyShown();  // also when shown already: a dialog comes to the front again
}

void Window::Hide() {
  if (!Visible()) return;
  shown_ = false;
  ApplyShown();
}

// A window the system has destroyed shows nothing, whatever the program asked.
bool Window::Visible() const { return shown_ && Created(); }

void Window::SetTopMost(bool topMost) {
  topMost_ = topMost;
  ApplyTopMost();
}

void Window::SetAccessibleName(const std::string& name) {
  // A client is told of a change only: a tick that keeps the figure costs nothing.
  if (name == accessibleName_ || !Created()) return;
  accessibleName_ = name;
  ApplyAccessibleName();
}

void Window::CentreOnScreen() {
  const ScreenInfo screen = GetScreenInfo();
  const Rect bounds = Bounds();
  Move((screen.widthPixels - bounds.Width()) / 2, (screen.heightPixels - bounds.Height()) / 2);
}

}  // namespace platform
