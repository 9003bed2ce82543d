// The event pump of the user-interface thread.
#pragma once

namespace platform {

// Dispatches every pending window event (timers included) and returns.
void PumpEvents();

// Dispatches events until QuitEventLoop is called; returns the code given to it.
int RunEventLoop();
void QuitEventLoop(int exitCode);

}  // namespace platform
