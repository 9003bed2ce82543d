// The system's request that the program end (SIGTERM, SIGHUP, SIGINT) on real GTK windows:
// it closes them through their close handlers, newest first, and ends the event loop with 0.
// The handling, once asked for, stays for the process, and the first request is its last:
// each case runs in a process of its own.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/window.h"

namespace {

struct SignalRow {
  std::string name;
  friend void PrintTo(const SignalRow& row, std::ostream* out) { *out << row.name; }
  int signal;
};

// Runs the case in a new process of this test program, which ends with 0 where every
// expectation held.
void InOwnProcess(const std::function<void()>& scenario) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        scenario();
        std::fflush(nullptr);
        std::_Exit(testing::Test::HasFailure() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

class EndRequest : public testing::TestWithParam<SignalRow> {};

TEST_P(EndRequest, ClosesEveryWindowNewestFirstAndEndsTheLoopWithZero) {
  const int signal = GetParam().signal;
  InOwnProcess([signal] {
    platform::Window older(platform::WindowOptions{.title = "older"});
    platform::Window newer(platform::WindowOptions{.title = "newer", .framed = true});
    ASSERT_TRUE(older.Created());
    older.Resize(40, 40);
    older.Show();
    std::vector<std::string> closed;
    older.onClose = [&] { closed.push_back("older"); };
    newer.onClose = [&] { closed.push_back("newer"); };
    platform::CloseWindowsOnEndRequests();
    // Unhandled, the signal would end this test's process here.
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_TRUE(closed.empty()) << "nothing runs inside the signal's own handler";
    EXPECT_EQ(platform::RunEventLoop(), 0);
    EXPECT_EQ(closed, (std::vector<std::string>{"newer", "older"}));
    EXPECT_TRUE(older.Created());  // the handlers decide what becomes of the windows
  });
}

TEST_P(EndRequest, ARequestWhileClosingOrAfterChangesNothing) {
  const int signal = GetParam().signal;
  InOwnProcess([signal] {
    platform::Window window(platform::WindowOptions{.title = "saving"});
    int closes = 0;
    window.onClose = [&closes, signal] {
      ++closes;
      // A second signal in the middle of the save, and events dispatched meanwhile.
      std::raise(signal);
      platform::PumpEvents();
    };
    platform::CloseWindowsOnEndRequests();
    std::raise(signal);
    EXPECT_EQ(platform::RunEventLoop(), 0);
    EXPECT_EQ(closes, 1);
    // However late the second one is dispatched.
    platform::Defer([] { platform::QuitEventLoop(7); });
    EXPECT_EQ(platform::RunEventLoop(), 7);
    EXPECT_EQ(closes, 1);
  });
}

INSTANTIATE_TEST_SUITE_P(Signals, EndRequest,
                         testing::ValuesIn(std::vector<SignalRow>{
                             {"terminate", SIGTERM},
                             {"hang_up", SIGHUP},
                             {"interrupt", SIGINT},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST(EndRequestIgnored, ASignalTheProgramWasStartedToIgnoreStaysIgnored) {
  InOwnProcess([] {
    // As nohup starts a program: the hang-up is to pass it by.
    std::signal(SIGHUP, SIG_IGN);
    platform::Window window(platform::WindowOptions{.title = "nohup"});
    int closes = 0;
    window.onClose = [&] { ++closes; };
    platform::CloseWindowsOnEndRequests();
    std::raise(SIGHUP);
    platform::Defer([] { platform::QuitEventLoop(7); });
    EXPECT_EQ(platform::RunEventLoop(), 7);
    EXPECT_EQ(closes, 0);
    struct sigaction current {};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &current), 0);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
    // The others are still the program's end.
    std::raise(SIGTERM);
    EXPECT_EQ(platform::RunEventLoop(), 0);
    EXPECT_EQ(closes, 1);
  });
}

TEST(EndRequestIgnored, ALaterCallTakesUpASignalNoLongerIgnored) {
  InOwnProcess([] {
    std::signal(SIGHUP, SIG_IGN);
    platform::Window window(platform::WindowOptions{.title = "nohup"});
    int closes = 0;
    window.onClose = [&] { ++closes; };
    platform::CloseWindowsOnEndRequests();
    std::signal(SIGHUP, SIG_DFL);
    platform::CloseWindowsOnEndRequests();
    std::raise(SIGHUP);
    EXPECT_EQ(platform::RunEventLoop(), 0);
    EXPECT_EQ(closes, 1);
  });
}

}  // namespace
