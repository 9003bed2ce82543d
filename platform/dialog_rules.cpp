/*
 * Answers which control the keyboard acts on, as an index into the caller's list of stops or
 * kNoStop. The functions keep no state and change nothing: the backend passes the stops and the
 * focus anew each time and carries out the answer itself. A focus outside the list counts as none.
 */
#include "platform/dialog_rules.h"

namespace platform {

namespace {

bool InRange(std::span<const DialogStop> stops, int at) {
  return at >= 0 && static_cast<std::size_t>(at) < stops.size();
}

template <typename Test>
int FirstWhere(std::span<const DialogStop> stops, Test test) {
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (test(stops[i])) return static_cast<int>(i);
  return kNoStop;
}

}  // namespace

int NextStop(std::span<const DialogStop> stops, int focused, bool backward) {
  const int count = static_cast<int>(stops.size());
  // Without a focus the start lies one step before the wanted end. For an empty list the loop
  // below never runs, so nothing is divided by zero.
  int at = InRange(stops, focused) ? focused : backward ? 0 : count - 1;
  for (int step = 1; step <= count; ++step) {
    // Adding count mends a negative remainder: from 0 backward among 3, -1 becomes 2.
    const int next = ((at + (backward ? -step : step)) % count + count) % count;
    if (stops[static_cast<std::size_t>(next)].canFocus) return next;
  }
  return kNoStop;
}

int FirstStop(std::span<const DialogStop> stops) {
  const int first = FirstWhere(stops, [](const DialogStop& stop) { return stop.canFocus && !stop.link; });
  return first != kNoStop ? first : NextStop(stops, kNoStop, false);
}

int DefaultFrameStop(std::span<const DialogStop> stops, int focused) {
  if (InRange(stops, focused) && stops[static_cast<std::size_t>(focused)].pushButton)
    return focused;
  return FirstWhere(stops, [](const DialogStop& stop) { return stop.isDefault; });
}

int EnterStop(std::span<const DialogStop> stops, int focused) {
  if (InRange(stops, focused)) {
    const DialogStop& stop = stops[static_cast<std::size_t>(focused)];
    if (stop.takesEnter) return kNoStop;
    if (stop.pushButton) return focused;
  }
  return FirstWhere(stops, [](const DialogStop& stop) { return stop.isDefault && stop.canFocus; });
}

int EscapeStop(std::span<const DialogStop> stops) {
  return FirstWhere(stops, [](const DialogStop& stop) { return stop.isCancel && stop.canFocus; });
}

}  // namespace platform
