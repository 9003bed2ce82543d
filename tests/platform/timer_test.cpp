// Timers ticking inside the event loop, on either backend's clock.
#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/timer.h"

namespace {

TEST(Timer, RefusesIntervalsBelowOneMillisecond) {
  platform::Timer timer;
  ASSERT_TRUE(timer.SetInterval(250));
  const int refused[] = {0, -1, -1000};
  for (int interval : refused) {
    EXPECT_FALSE(timer.SetInterval(interval)) << interval;
    EXPECT_EQ(timer.Interval(), 250) << interval;
  }
  EXPECT_TRUE(timer.SetInterval(1));
  EXPECT_EQ(timer.Interval(), 1);
}

TEST(Timer, DisablingKeepsTheInterval) {
  platform::Timer timer;
  timer.SetInterval(40);
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.Enabled());
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 40);
}

TEST(Timer, TicksInTheEventLoopUntilQuit) {
  platform::Timer ticking, disabled;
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
  platform::Timer slow, other;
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

}  // namespace
