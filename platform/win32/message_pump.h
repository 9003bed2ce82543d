// The thread's message queue, drained by the event pump and by every wait.
#pragma once
#include <optional>

namespace platform::win32 {

// Dispatches every pending message. A quit request is not dispatched: it is taken off the
// queue and its code returned, for the caller to put back once it is done waiting.
std::optional<int> DrainMessages();

// What the backend leaves until the thread next looks at its queue (before every look, and
// before a loop of the system's own starts): the areas the surfaces changed go to their
// windows, and a timer stopped inside its own tick stops.
void SettlePending();

// The timers' part of SettlePending.
void StopTimersLeftRunning();

}  // namespace platform::win32
