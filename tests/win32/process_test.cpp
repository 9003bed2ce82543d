// Starting programs by their path with intact arguments, and the waits that keep the event
// pump going, nested ones included.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/program.h"
#include "platform/timer.h"
#include "support.h"

namespace {

using platform::ChildProcess;
using platform::ShowStyle;

// The child is expected beside the test program. The tests rely on its first argument to set how
// long it runs and on its second to be its exit code.
std::string TestChild() { return platform::JoinPath(platform::ProgramFolder(), "test_child.exe"); }

struct ExitCase {
  const char* name;
  int code;
};

// Windows keeps an exit code as an unsigned 32-bit number, so -3 is held as 4294967293 and has to
// come back from the wait as the signed -3.
const ExitCase kExitCases[] = {{"Zero", 0}, {"Seven", 7}, {"Large", 255}, {"Negative", -3}};

class ExitCodes : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodes, ComeBackFromTheWait) {
  auto child = ChildProcess::Start(TestChild(), {"20", std::to_string(GetParam().code)},
                                   ShowStyle::NormalNoActivate);
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->WaitPumpingEvents(), GetParam().code);
  EXPECT_TRUE(child->HasEnded());
  EXPECT_EQ(child->WaitPumpingEvents(), GetParam().code);  // an ended child's again
}

INSTANTIATE_TEST_SUITE_P(Process, ExitCodes, testing::ValuesIn(kExitCases), win32test::NameOf());

TEST(Process, MissingProgramDoesNotStart) {
  EXPECT_FALSE(ChildProcess::Start(platform::JoinPath(platform::ProgramFolder(), "no such.exe"),
                                   {}, ShowStyle::Normal)
                   .has_value());
  // Only its own path counts: a bare name is not looked for along the search path.
  EXPECT_FALSE(ChildProcess::Start("cmd.exe", {"/c", "exit"}, ShowStyle::Normal).has_value());
}

TEST(Process, ProgramOfAnyNameRuns) {
  // The cleaner is a program named like a library.
  const std::string copy = platform::JoinPath(platform::ProgramFolder(), "test child copy.dll");
  // FALSE lets the copy replace one that an earlier, broken-off run left behind.
  ASSERT_TRUE(CopyFileW(platform::win32::Widen(TestChild()).c_str(),
                        platform::win32::Widen(copy).c_str(), FALSE));
  auto child = ChildProcess::Start(copy, {"0", "9"}, ShowStyle::NormalNoActivate);
  ASSERT_TRUE(child.has_value());
  EXPECT_EQ(child->WaitPumpingEvents(), 9);
  // The copy can be deleted only after the wait, as Windows refuses to delete the file of a
  // running program.
  DeleteFileW(platform::win32::Widen(copy).c_str());
}

TEST(Process, ArgumentsArriveIntact) {
  win32test::TempFolder folder;
  const std::string out = folder.Child("args out.txt");
  // Each text strains the quoting of a command line in its own way. "C:\a b\" needs quotes for its
  // space, and its last backslash must then be doubled or it would escape the closing quote; the
  // empty text vanishes unless it is written as a pair of quotes.
  const std::vector<std::string> args = {"0", "0", out, "a b", "say \"hi\"", "C:\\a b\\",
                                         "", "\\\\server\\share", "tab\there"};
  auto child = ChildProcess::Start(TestChild(), args, ShowStyle::Normal);
  ASSERT_TRUE(child.has_value());
  ASSERT_EQ(child->WaitPumpingEvents(), 0);
  std::string expected;
  // The child has to write all its arguments, the two numbers and the output path included, one to
  // a line; the empty one shows as an empty line.
  for (const std::string& arg : args) expected += arg + "\n";
  EXPECT_EQ(win32test::ReadBytes(out), expected);
}

TEST(Process, RunningChildHasNotEnded) {
  auto child = ChildProcess::Start(TestChild(), {"400", "0"}, ShowStyle::NormalNoActivate);
  ASSERT_TRUE(child.has_value());
  EXPECT_FALSE(child->HasEnded());
  EXPECT_EQ(child->WaitPumpingEvents(), 0);
  EXPECT_TRUE(child->HasEnded());
}

// The outer wait dispatches the timer's tick, whose handler waits for a second child. The inner
// wait therefore runs on top of the outer one and has to return first, although the outer child
// was started earlier.
TEST(Process, WaitDispatchesEventsAndANestedWaitReturnsFirst) {
  auto outer = ChildProcess::Start(TestChild(), {"1500", "1"}, ShowStyle::NormalNoActivate);
  ASSERT_TRUE(outer.has_value());
  std::vector<std::string> order;
  // It stays empty if the inner child does not start, and the comparison with 3 then fails.
  std::optional<int> innerCode;
  bool outerRunningAfterInner = false;
  int ticks = 0;
  platform::Timer timer;
  timer.SetInterval(20);
  timer.onTick = [&] {
    // The timer goes on ticking during the inner wait, so this handler is entered again while its
    // first call is still waiting. Without this check each tick would start another child and nest
    // another wait.
    if (++ticks != 1) return;
    // A handler inside the wait starts another program and waits for it.
    auto inner = ChildProcess::Start(TestChild(), {"100", "3"}, ShowStyle::NormalNoActivate);
    if (!inner) return;
    innerCode = inner->WaitPumpingEvents();
    order.push_back("inner");
    outerRunningAfterInner = !outer->HasEnded();
  };
  timer.SetEnabled(true);
  const int outerCode = outer->WaitPumpingEvents();
  order.push_back("outer");
  timer.SetEnabled(false);
  EXPECT_EQ(outerCode, 1);
  EXPECT_EQ(innerCode, 3);
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_TRUE(outerRunningAfterInner);
  EXPECT_GE(ticks, 2);  // the timer went on ticking through both waits
}

TEST(Process, QuitRequestSurvivesTheWait) {
  auto child = ChildProcess::Start(TestChild(), {"100", "0"}, ShowStyle::NormalNoActivate);
  ASSERT_TRUE(child.has_value());
  // The quit request is queued before the wait begins, so the pump meets it while the child still
  // runs. The wait must neither end early because of it nor swallow it.
  platform::QuitEventLoop(5);
  EXPECT_EQ(child->WaitPumpingEvents(), 0);
  MSG msg;
  // Taking the message out of the queue also keeps it from ending the event loop of a later test.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
}

TEST(EventLoop, RunsUntilQuitAndReturnsItsCode) {
  platform::Timer timer;
  int ticks = 0;
  timer.SetInterval(10);
  timer.onTick = [&] {
    // The test for exactly 3 makes a single quit request even if further ticks arrive before the
    // loop ends.
    if (++ticks == 3) platform::QuitEventLoop(9);
  };
  timer.SetEnabled(true);
  EXPECT_EQ(platform::RunEventLoop(), 9);
  EXPECT_GE(ticks, 3);
}

// If PumpEvents swallowed the request, RunEventLoop would have nothing left to end it and the test
// would hang.
TEST(EventLoop, PumpLeavesTheQuitRequestForTheLoop) {
  platform::QuitEventLoop(4);
  platform::PumpEvents();
  EXPECT_EQ(platform::RunEventLoop(), 4);
}

}  // namespace
