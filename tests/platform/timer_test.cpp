// Timers ticking inside the event loop, on either backend's clock: the rules every backend's
// timer keeps.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/timer.h"
#include "test_files.h"

namespace {

using platform::Timer;
using platform_test::TestName;

struct IntervalRow {
  std::string name;
  friend void PrintTo(const IntervalRow& row, std::ostream* out) { *out << row.name; }
  int milliseconds;
  bool taken;
};

class Intervals : public testing::TestWithParam<IntervalRow> {};

// A refused interval leaves the interval and the enabled flag as they were.
TEST_P(Intervals, AreTakenFromOneMillisecondOn) {
  const IntervalRow& row = GetParam();
  for (bool enabled : {false, true}) {
    Timer timer;
    ASSERT_TRUE(timer.SetInterval(500));
    timer.SetEnabled(enabled);
    EXPECT_EQ(timer.SetInterval(row.milliseconds), row.taken) << enabled;
    EXPECT_EQ(timer.Interval(), row.taken ? row.milliseconds : 500) << enabled;
    EXPECT_EQ(timer.Enabled(), enabled);
  }
}

INSTANTIATE_TEST_SUITE_P(Timer, Intervals,
                         testing::ValuesIn(std::vector<IntervalRow>{
                             {"zero", 0, false},
                             {"minus_one", -1, false},
                             {"negative", -5, false},
                             {"minus_one_second", -1000, false},
                             {"one_millisecond", 1, true},
                             {"two_seconds", 2000, true},
                             {"largest_gauge_setting", 65535, true},
                         }),
                         [](const auto& info) { return TestName(info.param.name); });

TEST(Timer, StartsDisabledWithoutAnInterval) {
  const Timer timer;
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 0);
}

TEST(Timer, DisablingKeepsTheInterval) {
  Timer timer;
  timer.SetInterval(40);
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Enabled());
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 40);
}

TEST(Timer, TicksInTheEventLoopUntilQuit) {
  Timer ticking, disabled;
  int ticks = 0, disabledTicks = 0;
  disabled.SetInterval(5);
  disabled.onTick = [&] { ++disabledTicks; };
  ticking.SetInterval(20);
  ticking.onTick = [&] {
    if (++ticks == 3) {
      ticking.SetEnabled(false);
      platform::QuitEventLoop(7);
    }
  };
  ticking.SetEnabled(true);
  EXPECT_EQ(platform::RunEventLoop(), 7);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(disabledTicks, 0);
}

TEST(Timer, TickIsNotRaisedWhileItsHandlerRuns) {
  Timer slow, other;
  int slowCalls = 0, otherTicks = 0;
  bool reentered = false, insideSlow = false;
  other.SetInterval(15);
  other.onTick = [&] {
    if (++otherTicks == 5) platform::QuitEventLoop(1);  // ends the nested loop
  };
  slow.SetInterval(10);
  slow.onTick = [&] {
    if (insideSlow) reentered = true;
    if (++slowCalls == 2) {
      slow.SetEnabled(false);
      other.SetEnabled(false);
      platform::QuitEventLoop(2);
      return;
    }
    insideSlow = true;
    other.SetEnabled(true);
    EXPECT_EQ(platform::RunEventLoop(), 1);  // several of its own intervals pass in here
    insideSlow = false;
  };
  slow.SetEnabled(true);
  EXPECT_EQ(platform::RunEventLoop(), 2);
  EXPECT_FALSE(reentered);
  EXPECT_EQ(slowCalls, 2);
  EXPECT_GE(otherTicks, 5);
}

// Part of a handler's closure: tells whether the closure that runs was destroyed under it.
struct Probe {
  static inline const Probe* running = nullptr;
  static inline bool destroyedWhileRunning = false;
  Probe() = default;
  Probe(const Probe&) = default;
  ~Probe() {
    if (this == running) destroyedWhileRunning = true;
  }
};

struct DropRow {
  std::string name;
  friend void PrintTo(const DropRow& row, std::ostream* out) { *out << row.name; }
  // What the handler does to its own timer or to itself.
  void (*drop)(std::unique_ptr<Timer>& timer);
};

class HandlerDrops : public testing::TestWithParam<DropRow> {};

// The handler that runs is a copy: it runs to its end whatever it does to its timer.
TEST_P(HandlerDrops, ItsOwnTimerOrItselfAndRunsToItsEnd) {
  auto timer = std::make_unique<Timer>();
  Probe::running = nullptr;
  Probe::destroyedWhileRunning = false;
  int calls = 0;
  const auto drop = GetParam().drop;
  timer->SetInterval(5);
  timer->onTick = [&timer, &calls, drop, probe = Probe{}] {
    Probe::running = &probe;
    ++calls;
    // From here on nothing of the closure is read: without the copy it would be gone.
    std::unique_ptr<Timer>& held = timer;
    const auto dropNow = drop;
    dropNow(held);
    Probe::running = nullptr;
    platform::QuitEventLoop(1);
  };
  timer->SetEnabled(true);
  EXPECT_EQ(platform::RunEventLoop(), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Probe::destroyedWhileRunning);
  // A handler put in its place runs at the next tick.
  if (timer && timer->onTick) {
    EXPECT_EQ(platform::RunEventLoop(), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timer, HandlerDrops,
    testing::ValuesIn(std::vector<DropRow>{
        {"destroys_its_timer", [](std::unique_ptr<Timer>& timer) { timer.reset(); }},
        {"replaces_itself",
         [](std::unique_ptr<Timer>& timer) {
           timer->onTick = [] { platform::QuitEventLoop(2); };
         }},
        {"clears_itself", [](std::unique_ptr<Timer>& timer) { timer->onTick = nullptr; }},
    }),
    [](const auto& info) { return TestName(info.param.name); });

}  // namespace
