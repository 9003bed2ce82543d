// The event pump of the user-interface thread.
#pragma once
#include <functional>

namespace platform {

// Dispatches every pending window event (timers included) and returns.
void PumpEvents();

// Dispatches events until QuitEventLoop is called; returns the code given to it.
int RunEventLoop();
void QuitEventLoop(int exitCode);

// Runs the function from the event pump once the event being handled now has returned, even
// inside a nested loop (a wait, a menu, a move loop): a handler may so drop the window whose
// control raised it.
void Defer(std::function<void()> function);

// From here on, the system's request that the program end (on Linux SIGTERM, SIGHUP and
// SIGINT: a logout, a service stop, Ctrl+C) closes it as the end of a session does: every
// window's onClose runs, the newest window first, and then the event loop ends with 0. Any
// request after the first, during the close or after it, changes nothing. A request the
// program was started to ignore (nohup) stays ignored; a later call takes it up once it is
// not. On Windows the session's end reaches the windows themselves (their onClose on
// WM_ENDSESSION), and this does nothing.
void CloseWindowsOnEndRequests();

}  // namespace platform
