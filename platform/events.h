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

}  // namespace platform
