// Virtual time: which ticks run, in what order and at what time.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "headless_fixture.h"
#include "platform/timer.h"
#include "../test_files.h"

namespace {

namespace headless = platform::headless;
using Tick = std::pair<std::string, long long>;  // timer name, Now() in its handler

// Timers that log each tick with the time it saw.
struct Clockwork {
  std::vector<Tick> ticks;
  // Held by pointer so that the references handed out by Add stay valid when the vector grows.
  // Declared after ticks, so the timers are destroyed before the log they write to.
  std::vector<std::unique_ptr<platform::Timer>> timers;

  // Enabling comes last, when interval and handler are in place. The handler keeps this object's
  // address, so a Clockwork must not be copied or moved once it has timers.
  platform::Timer& Add(const std::string& name, int interval, bool enabled = true) {
    auto& timer = *timers.emplace_back(std::make_unique<platform::Timer>());
    timer.SetInterval(interval);
    timer.onTick = [this, name] { ticks.emplace_back(name, headless::Now()); };
    timer.SetEnabled(enabled);
    return timer;
  }
};

struct TimeRow {
  std::string name;
  friend void PrintTo(const TimeRow& row, std::ostream* out) { *out << row.name; }
  // Adds timers to the fresh Clockwork it is given and advances the clock. The ticks and the final
  // time are compared afterwards.
  std::function<void(Clockwork&)> script;
  std::vector<Tick> expected;
  long long endTime;
};

class VirtualTimeTest : public platform_test::HeadlessTest,
                        public ::testing::WithParamInterface<TimeRow> {};

TEST_P(VirtualTimeTest, DueTicksRunInTimeOrder) {
  Clockwork clockwork;
  GetParam().script(clockwork);
  EXPECT_EQ(clockwork.ticks, GetParam().expected);
  EXPECT_EQ(headless::Now(), GetParam().endTime);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VirtualTimeTest,
    ::testing::ValuesIn(std::vector<TimeRow>{
        {"several_ticks_in_one_span",
         [](Clockwork& c) {
           c.Add("a", 100);
           // Ticks fall at 100, 200 and 300. The clock still runs on to 350, past the last one.
           headless::AdvanceTime(350);
         },
         {{"a", 100}, {"a", 200}, {"a", 300}},
         350},
        {"two_timers_interleave_ties_in_creation_order",
         [](Clockwork& c) {
           c.Add("a", 30);
           c.Add("b", 50);
           // Both timers are due at 150, the end of the span, which is included; "a" goes first
           // because it was created first.
           headless::AdvanceTime(150);
         },
         {{"a", 30}, {"b", 50}, {"a", 60}, {"a", 90}, {"b", 100}, {"a", 120}, {"a", 150},
          {"b", 150}},
         150},
        {"enabling_starts_a_full_interval",
         [](Clockwork& c) {
           auto& a = c.Add("a", 100, false);
           headless::AdvanceTime(40);
           // The interval counts from here, 40 + 100 = 140, not from when the timer was created.
           a.SetEnabled(true);
           headless::AdvanceTime(200);
         },
         {{"a", 140}, {"a", 240}},
         240},
        {"new_interval_starts_from_now",
         [](Clockwork& c) {
           auto& a = c.Add("a", 100);
           headless::AdvanceTime(70);
           // The 70 already passed are dropped: the next tick is at 70 + 50 = 120, and the one
           // after, at 170, lies beyond the end.
           a.SetInterval(50);
           headless::AdvanceTime(80);
         },
         {{"a", 120}},
         150},
        {"enabling_an_enabled_timer_changes_nothing",
         [](Clockwork& c) {
           auto& a = c.Add("a", 100);
           headless::AdvanceTime(70);
           // Keeps the tick due at 100. Starting over would move it to 170, and none would be
           // seen.
           a.SetEnabled(true);
           headless::AdvanceTime(30);
         },
         {{"a", 100}},
         100},
        {"disabled_timer_is_silent",
         [](Clockwork& c) {
           c.Add("a", 10, false);
           headless::AdvanceTime(100);
         },
         {},
         100},
        {"refused_interval_keeps_the_old_one",
         [](Clockwork& c) {
           auto& a = c.Add("a", 100);
           a.SetInterval(0);
           headless::AdvanceTime(100);
         },
         {{"a", 100}},
         100},
        {"small_steps_add_up",
         [](Clockwork& c) {
           c.Add("a", 25);
           // The step from 20 to 30 contains the tick at 25, and its handler sees 25, not the end
           // of the step.
           for (int i = 0; i < 10; ++i) headless::AdvanceTime(10);
         },
         {{"a", 25}, {"a", 50}, {"a", 75}, {"a", 100}},
         100},
        {"negative_advance_is_none",
         [](Clockwork& c) {
           c.Add("a", 10);
           // Leaves the clock at 0; time does not run backwards.
           headless::AdvanceTime(-50);
         },
         {},
         0},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

class TimerTest : public platform_test::HeadlessTest {};

TEST_F(TimerTest, NoTickWhileItsOwnHandlerRuns) {
  platform::Timer timer, other;
  int calls = 0, otherTicks = 0;
  other.SetInterval(100);
  other.onTick = [&] { ++otherTicks; };
  timer.SetInterval(100);
  timer.onTick = [&] {
    if (++calls == 1) headless::AdvanceTime(250);  // its own ticks at 200 and 300 are skipped
  };
  timer.SetEnabled(true);
  other.SetEnabled(true);
  // Asks for 100, but the handler's nested advance carries the clock to 350. The outer call must
  // not set it back.
  headless::AdvanceTime(100);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(otherTicks, 3);  // 100, 200, 300: others still tick
  EXPECT_EQ(headless::Now(), 350);
  // The timer keeps its old rhythm and ticks at 400, not a full interval after its handler
  // returned.
  headless::AdvanceTime(50);
  EXPECT_EQ(calls, 2);  // 400
}

TEST_F(TimerTest, ResetRestartsTheClock) {
  platform::Timer timer;
  std::vector<long long> at;
  timer.SetInterval(100);
  timer.onTick = [&] { at.push_back(headless::Now()); };
  timer.SetEnabled(true);
  headless::AdvanceTime(50);
  // The timer stays enabled with its handler, but its interval starts over. With the 50 already
  // passed still counted, the tick would come at 50 instead of 100.
  headless::Reset();
  EXPECT_EQ(headless::Now(), 0);
  headless::AdvanceTime(100);
  EXPECT_EQ(at, std::vector<long long>{100});
}

}  // namespace
