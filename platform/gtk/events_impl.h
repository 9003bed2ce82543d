// What the backend's own nested loops ask of the event loop. Internal to platform/gtk.
#pragma once

namespace platform::gtk {

// A QuitEventLoop call waits for its loop: a nested loop of the backend (a move, a menu)
// ends at once and leaves it standing.
bool QuitRequested();

// Runs every live window's onClose, the newest window first, as the end of a session does.
void CloseEveryWindow();

}  // namespace platform::gtk
