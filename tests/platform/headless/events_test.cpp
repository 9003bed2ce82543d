// The posted-event queue and the event loop on virtual time.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "headless_fixture.h"
#include "platform/events.h"
#include "platform/timer.h"

namespace {

namespace headless = platform::headless;

// These tests post callbacks to the headless event queue and run them either with one pump, which
// empties the queue and leaves virtual time alone, or with the loop, which runs until some
// callback or tick handler asks it to quit with a code. The queue, the pending quit and the clock
// are shared by the whole process, so the base fixture resets them around each test.
class EventsTest : public platform_test::HeadlessTest {};

TEST_F(EventsTest, PumpRunsEventsInOrderIncludingOnesPostedMeanwhile) {
  std::vector<std::string> ran;
  headless::PostEvent([&] {
    ran.push_back("first");
    // Goes to the back of the queue, behind "second", yet still runs within the same pump.
    headless::PostEvent([&] { ran.push_back("posted by first"); });
  });
  headless::PostEvent([&] { ran.push_back("second"); });
  platform::PumpEvents();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "posted by first"}));
  platform::PumpEvents();
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(EventsTest, PumpDoesNotLetTimepass) {
  platform::Timer timer;
  int ticks = 0;
  timer.SetInterval(1);
  timer.onTick = [&] { ++ticks; };
  timer.SetEnabled(true);
  // Even a 1 ms timer gets no tick here, because pumping leaves the clock at 0.
  platform::PumpEvents();
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(headless::Now(), 0);
}

TEST_F(EventsTest, LoopReturnsTheQuitCodeOfAnEvent) {
  headless::PostEvent([] { platform::QuitEventLoop(42); });
  EXPECT_EQ(platform::RunEventLoop(), 42);
  EXPECT_EQ(headless::Now(), 0);
}

TEST_F(EventsTest, LoopLetsVirtualTimePassToEachTick) {
  platform::Timer timer;
  std::vector<long long> at;
  timer.SetInterval(30);
  timer.onTick = [&] {
    at.push_back(headless::Now());
    if (at.size() == 2) platform::QuitEventLoop(0);
  };
  timer.SetEnabled(true);
  // Real time is measured too: the loop has to wait out the virtual 60 ms, not jump over them.
  // Only a lower bound is checked, since a sleep may overrun.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::RunEventLoop(), 0);
  EXPECT_EQ(at, (std::vector<long long>{30, 60}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

TEST_F(EventsTest, IdleLoopWakesForAnEventFromAnotherThread) {
  std::thread poster([] {
    // Gives the loop time to go idle first, with no event or timer of its own to wake it.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    headless::PostEvent([] { platform::QuitEventLoop(3); });
  });
  EXPECT_EQ(platform::RunEventLoop(), 3);
  poster.join();
}

TEST_F(EventsTest, ResetDropsQueuedEventsAndAPendingQuit) {
  bool ran = false;
  headless::PostEvent([&] { ran = true; });
  // No loop is running yet, so this quit stays pending. Had it outlived the reset, the loop below
  // could return 9 instead of 1.
  platform::QuitEventLoop(9);
  headless::Reset();
  platform::PumpEvents();
  EXPECT_FALSE(ran);
  headless::PostEvent([] { platform::QuitEventLoop(1); });
  EXPECT_EQ(platform::RunEventLoop(), 1);
}

}  // namespace
