// GTK's start, made once before the first window, message box or picker.
#pragma once

namespace platform::gtk {

// Starts GTK on X11 (a shaped, placed, kept-above window needs it; a Wayland session gives
// XWayland), without GL probing or the accessibility bus unless the user asked for them.
// False when no display could be opened: the caller then makes nothing.
bool EnsureToolkit();

// The connection to the X server is lost: what the windows would ask of it is answered from
// what is known.
bool DisplayLost();

}  // namespace platform::gtk
