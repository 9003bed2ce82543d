// Starting the helper child and waiting for it while events keep being dispatched.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/process.h"
#include "test_files.h"
#include "wait_support.h"

namespace {

using platform::ChildProcess;
using platform::ShowStyle;
using platform_test::HelperProgram;
using platform_test::ReadWholeFile;
using platform_test::TempFolder;
using platform_test::TestName;

// Starts a helper program and checks that its arguments arrive unchanged, that its exit code comes
// back and that the wait both dispatches events and sleeps. StartChild puts the sleep time and the
// exit code first; further arguments begin with the path of a file in which the helper records
// what it received. WaitPumpingEvents returns the exit code once the child has ended, while
// HasEnded only asks. The sleep times are chosen so that a child is still running when a test
// needs it to be.
std::optional<ChildProcess> StartChild(int sleepMs, int exitCode,
                                       std::vector<std::string> more = {}) {
  std::vector<std::string> args = {std::to_string(sleepMs), std::to_string(exitCode)};
  args.insert(args.end(), more.begin(), more.end());
  return ChildProcess::Start(HelperProgram(), args, ShowStyle::NormalNoActivate);
}

// Counts only lines that end in a line feed: "a\nb" gives just "a". An empty line is kept as an
// empty string, which the rows with empty arguments depend on.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

struct ArgumentsRow {
  std::string name;
  friend void PrintTo(const ArgumentsRow& row, std::ostream* out) { *out << row.name; }
  std::vector<std::string> args;
};

class ArgumentsTest : public ::testing::TestWithParam<ArgumentsRow> {};

TEST_P(ArgumentsTest, ArriveIntact) {
  TempFolder folder;
  // The blanks in the name make the path itself an argument that must not be split.
  const std::string record = folder.In("args with blank.txt");
  std::vector<std::string> args = {record};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());

  auto child = StartChild(0, 0, args);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->WaitPumpingEvents(), 0);

  // The helper records its sleep time and exit code too, so they lead the list.
  std::vector<std::string> expected = {"0", "0"};
  expected.insert(expected.end(), args.begin(), args.end());
  EXPECT_EQ(LinesOf(ReadWholeFile(record)), expected);
}

// Under the Windows quoting rules a backslash is special only before a quote, so an argument
// ending in one can swallow the closing quote. The last row would change if a shell took part in
// the start. No argument holds a line feed, because the record is split there.
INSTANTIATE_TEST_SUITE_P(
    Rows, ArgumentsTest,
    ::testing::ValuesIn(std::vector<ArgumentsRow>{
        {"blanks", {"a b", " leading", "trailing ", "tab\there"}},
        {"quotes", {"\"", "say \"hi\"", "\"\"", "'single'"}},
        {"backslashes", {"C:\\dir\\", "a\\\\b", "\\\"", "end\\\\", "\\"}},
        {"empty", {"", "after empty"}},
        {"mixed", {"a \\\"b\\\" c", "x\\ \"y\" z\\"}},
        {"program_lookalike", {"&", "|", "%PATH%", "$HOME", ";"}},
    }),
    [](const auto& info) { return TestName(info.param.name); });

class ExitCodeTest : public ::testing::TestWithParam<int> {};

TEST_P(ExitCodeTest, EndsTheWaitAndIsReturned) {
  auto child = StartChild(100, GetParam());
  ASSERT_TRUE(child);
  EXPECT_EQ(child->WaitPumpingEvents(), GetParam());
  EXPECT_TRUE(child->HasEnded());
}

// 255 is the largest code that an ordinary POSIX wait status can carry.
INSTANTIATE_TEST_SUITE_P(Codes, ExitCodeTest, ::testing::Values(0, 1, 7, 255),
                         [](const auto& info) { return "code_" + std::to_string(info.param); });

TEST(ChildProcess, StartFailsForWhatIsNoProgram) {
  TempFolder folder;
  const std::string text = folder.In("not a program.exe");
  platform_test::WriteWholeFile(text, "plain text, not a program\n");
  const struct {
    const char* what;
    std::string path;
  } rows[] = {
      {"missing file", folder.In("missing.exe")},
      {"folder", platform_test::Utf8(folder.path())},
      {"text file", text},
      {"empty path", ""},
  };
  // The failure has to come from Start itself, as an empty optional, and not later as an exit
  // code.
  for (const auto& row : rows)
    EXPECT_FALSE(ChildProcess::Start(row.path, {}, ShowStyle::Normal)) << row.what;
}

TEST(ChildProcess, HasEndedFollowsTheChild) {
  auto child = StartChild(1500, 0);
  ASSERT_TRUE(child);
  // The child sleeps for 1.5 seconds, which leaves ample time for this look.
  EXPECT_FALSE(child->HasEnded());
  EXPECT_EQ(child->WaitPumpingEvents(), 0);
  EXPECT_TRUE(child->HasEnded());
}

TEST(ChildProcess, MovedProcessIsStillWaitedFor) {
  auto child = StartChild(200, 4);
  ASSERT_TRUE(child);
  ChildProcess moved = std::move(*child);
  EXPECT_EQ(moved.WaitPumpingEvents(), 4);
}

TEST(ChildProcess, NestedWaitReturnsFirst) {
  // Outlasts the inner child's 100 ms by far, so the inner one ends first even on a slow machine.
  auto outer = StartChild(2500, 3);
  ASSERT_TRUE(outer);
  std::vector<std::string> order;
  std::optional<int> innerCode;
  bool outerRanDuringInner = false;
  // Has to exist before the outer wait begins, since it runs its function during the next wait. A
  // failed ASSERT leaves only the lambda; innerCode then stays empty and the check further down
  // fails.
  platform_test::DuringNextWait inside([&] {
    auto inner = StartChild(100, 5);
    ASSERT_TRUE(inner);
    innerCode = inner->WaitPumpingEvents();
    // Asked as soon as the inner wait returns, to show that it did not hold on until the outer
    // child ended.
    outerRanDuringInner = !outer->HasEnded();
    order.push_back("inner");
  });

  const int outerCode = outer->WaitPumpingEvents();
  order.push_back("outer");
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
  EXPECT_EQ(innerCode, 5);
  EXPECT_EQ(outerCode, 3);
  EXPECT_TRUE(outerRanDuringInner);
}

TEST(ChildProcess, ProcessorClockAdvancesWhenWorking) {
  // The clock the next test relies on must count this process's work at all.
  const double start = platform_test::ProcessCpuSeconds();
  // Ends the loop when the clock never moves, so the test fails instead of hanging.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Volatile makes the compiler keep the loop's work.
  volatile unsigned long long sink = 0;
  while (platform_test::ProcessCpuSeconds() - start < 0.05 &&
         std::chrono::steady_clock::now() < deadline)
    for (int i = 0; i < 100000; ++i) sink = sink + i;
  EXPECT_GE(platform_test::ProcessCpuSeconds() - start, 0.05);
}

TEST(ChildProcess, WaitSleepsInsteadOfSpinning) {
  auto child = StartChild(3000, 0);
  ASSERT_TRUE(child);
  // Both clocks are read after the start, so the cost of creating the child does not count.
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = platform_test::ProcessCpuSeconds();
  EXPECT_EQ(child->WaitPumpingEvents(), 0);
  const double cpu = platform_test::ProcessCpuSeconds() - cpuStart;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  EXPECT_GT(wall, 1.0);  // the child really was waited for
  // The limit grows with the time waited: 3 seconds allow 0.6 of processor time, while a spinning
  // wait would use close to all 3.
  EXPECT_LT(cpu, 0.2 * wall) << "cpu " << cpu << " s over " << wall << " s";
}

}  // namespace
