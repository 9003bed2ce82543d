// Timers on the thread's hidden message-only window, ticking through the event pump (the
// rules every backend's timer keeps are in tests/platform/timer_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/timer.h"
#include "support.h"

namespace {

using platform::Timer;

TEST(Timer, EnabledTimerTicksThroughTheEventPump) {
  Timer timer;
  int ticks = 0;
  timer.onTick = [&] { ++ticks; };
  timer.SetInterval(15);
  timer.SetEnabled(true);
  EXPECT_TRUE(win32test::PumpUntil([&] { return ticks >= 3; }));
}

TEST(Timer, DisabledTimerIsSilentAndKeepsItsInterval) {
  Timer timer;
  int ticks = 0;
  timer.onTick = [&] { ++ticks; };
  timer.SetInterval(10);
  timer.SetEnabled(true);
  timer.SetEnabled(false);
  win32test::PumpFor(200);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(timer.Interval(), 10);
  timer.SetEnabled(true);
  EXPECT_TRUE(win32test::PumpUntil([&] { return ticks >= 1; }));
}

TEST(Timer, TimersTickEachForItself) {
  Timer fast, slow;
  int fastTicks = 0, slowTicks = 0;
  fast.onTick = [&] { ++fastTicks; };
  slow.onTick = [&] { ++slowTicks; };
  fast.SetInterval(10);
  slow.SetInterval(60000);
  fast.SetEnabled(true);
  slow.SetEnabled(true);
  EXPECT_TRUE(win32test::PumpUntil([&] { return fastTicks >= 3; }));
  EXPECT_EQ(slowTicks, 0);
}

TEST(Timer, TickIsNotRaisedWhileItsHandlerRuns) {
  Timer timer;
  int depth = 0, deepest = 0, ticks = 0;
  timer.onTick = [&] {
    ++ticks;
    deepest = std::max(deepest, ++depth);
    // The handler pumps events itself, as the wait for the cleaner does.
    if (ticks == 1) win32test::PumpFor(150);
    --depth;
  };
  timer.SetInterval(10);
  timer.SetEnabled(true);
  EXPECT_TRUE(win32test::PumpUntil([&] { return ticks >= 2; }));
  EXPECT_EQ(deepest, 1);
}

TEST(Timer, AllTimersShareOneMessageOnlyWindow) {
  std::vector<std::unique_ptr<Timer>> timers;
  for (int i = 0; i < 4; ++i) {
    timers.push_back(std::make_unique<Timer>());
    timers.back()->SetInterval(1000 + i);
    timers.back()->SetEnabled(true);
  }
  // Other test programs may run meanwhile: only this thread's windows count.
  int sinks = 0;
  for (HWND w = nullptr; (w = FindWindowExW(HWND_MESSAGE, w, L"TavikTimerSink", nullptr));)
    sinks += GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId();
  EXPECT_EQ(sinks, 1);
}

}  // namespace
