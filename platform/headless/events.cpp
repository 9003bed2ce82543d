// The event queue and the loop that drains it, sleeping in real time between timer ticks.
#include "platform/events.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/system.h"

namespace platform {

namespace headless {

void PostEvent(std::function<void()> event) {
  detail::EventQueue& queue = detail::TheQueue();
  {
    // The lock covers only the push, so the woken thread need not wait for this one to let go of
    // the mutex.
    std::lock_guard lock(queue.mutex);
    queue.events.push_back(std::move(event));
  }
  queue.posted.notify_one();
}

}  // namespace headless

void PumpEvents() {
  headless::detail::EventQueue& queue = headless::detail::TheQueue();
  for (;;) {
    std::function<void()> event;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.events.empty()) return;
      // Taken out under the lock but run after it, so an event can itself post. What it posts is
      // run by this same call.
      event = std::move(queue.events.front());
      queue.events.pop_front();
    }
    if (event) event();
  }
}

int RunEventLoop() {
  using Clock = std::chrono::steady_clock;
  headless::detail::System& system = headless::detail::TheSystem();
  headless::detail::EventQueue& queue = headless::detail::TheQueue();
  for (;;) {
    if (system.quitCode) {
      const int code = *system.quitCode;
      // Cleared so that a later run of the loop does not end at once on an old code.
      system.quitCode.reset();
      return code;
    }
    PumpEvents();
    // An event asked to quit: go round to return the code instead of sleeping.
    if (system.quitCode) continue;

    const auto nextTick = headless::detail::NextTickTime();
    std::unique_lock lock(queue.mutex);
    const auto eventPosted = [&] { return !queue.events.empty(); };
    // An event may have come in between the pump and the lock.
    if (eventPosted()) continue;
    if (!nextTick) {
      // Nothing will happen until another thread posts an event.
      queue.posted.wait(lock, eventPosted);
      continue;
    }
    // An overdue tick gives a wait of 0, not a negative one.
    const long long wait = std::max(*nextTick - system.now, 0LL);
    const auto start = Clock::now();
    const bool woken = queue.posted.wait_for(lock, std::chrono::milliseconds(wait), eventPosted);
    // Ticks run inside AdvanceTime and may post events, which needs the mutex.
    lock.unlock();
    long long passed = wait;
    if (woken) {
      const auto slept = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
      // With a tick due in 50 ms and an event after 20, virtual time moves on by 20; undisturbed,
      // by the full 50.
      passed = std::min<long long>(slept.count(), wait);
    }
    headless::AdvanceTime(static_cast<int>(passed));
  }
}

void QuitEventLoop(int exitCode) { headless::detail::TheSystem().quitCode = exitCode; }

void CloseWindowsOnEndRequests() { headless::detail::TheSystem().endRequestsClose = true; }

namespace headless {

bool RequestEnd() {
  detail::System& system = detail::TheSystem();
  if (!system.endRequestsClose) return false;
  // The flag is not cleared here, so a repeated request runs no handler twice.
  if (system.endRequestRunning) return true;
  system.endRequestRunning = true;
  std::vector<Window*> windows = Windows();
  std::reverse(windows.begin(), windows.end());
  for (Window* window : windows) {
    // A handler before it may have destroyed it.
    const std::vector<Window*> live = Windows();
    if (std::find(live.begin(), live.end(), window) == live.end()) continue;
    // Called through a copy, as the handler may destroy the window that holds it.
    if (const auto handler = window->onClose) handler();
  }
  // Set after the handlers, so 0 replaces any code they gave.
  QuitEventLoop(0);
  return true;
}

}  // namespace headless

// Behind the events already posted, as a posted message would be on the real system.
void Defer(std::function<void()> function) { headless::PostEvent(std::move(function)); }

}  // namespace platform
