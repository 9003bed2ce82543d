// The thread's message queue, drained by the event pump and by every wait.
#pragma once
#include <optional>

namespace platform::win32 {

// Dispatches every pending message. A quit request is not dispatched: it is taken off the
// queue and its code returned, for the caller to put back once it is done waiting.
std::optional<int> DrainMessages();

}  // namespace platform::win32
