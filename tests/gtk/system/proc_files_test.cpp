// The backend's readings of /proc: the parsers on given text, and the live figures.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/proc_files.h"
#include "platform/memory.h"
#include "platform/process_list.h"

namespace {

using platform::posix::MemInfo;
using platform::posix::ParseMemInfo;
using platform::posix::ParseProcessStatus;
using platform::posix::ProcessStatus;
using Amount = std::optional<std::uint64_t>;

// Runs the meminfo and status parsers over tables of literal text, then KeptProcFile over a
// temporary file that the tests rewrite, and last the live readings. ReadMemInfo is the measure
// for GetMemoryStatus, and ParseProcessStatus gives the name to look for in ListProcesses, so a
// parser fault can show in the live cases too. An empty optional means that no figure was read,
// which the rows keep apart from a figure of zero. The KeptFile tests share only a path, made anew
// before each and deleted after it.
constexpr std::uint64_t kKiB = 1024;

// Makes a row's name fit for GoogleTest, which takes only letters, digits and underscores in a
// parameter's name: "a-b" becomes "a_b". Names that differ only in such characters would clash,
// and the names within a table must be unique.
std::string Name(const std::string& text) {
  std::string name;
  // std::isalnum is undefined for negative values, which a plain char may have for bytes beyond
  // ASCII; hence the cast.
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

struct MemInfoRow {
  std::string name;
  friend void PrintTo(const MemInfoRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  // Expected amounts in bytes, while the text has kB: "8 kB" is 8 * 1024 = 8192.
  Amount total, available, swapTotal, swapFree;
};

class MemInfoTest : public ::testing::TestWithParam<MemInfoRow> {};

TEST_P(MemInfoTest, TakesTheFourFigures) {
  const MemInfoRow& row = GetParam();
  const MemInfo info = ParseMemInfo(row.text);
  EXPECT_EQ(info.total, row.total);
  EXPECT_EQ(info.available, row.available);
  EXPECT_EQ(info.swapTotal, row.swapTotal);
  EXPECT_EQ(info.swapFree, row.swapFree);
}

// 18446744073709551615 still fits 64 bits, but not once multiplied by 1024: the figure must be
// left empty, not wrapped. In the last row MemTotal stays 8 kB, since the four names are complete
// before the line with 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, MemInfoTest,
    ::testing::ValuesIn(std::vector<MemInfoRow>{
        {"typical",
         "MemTotal:       24637440 kB\nMemFree:        14000000 kB\n"
         "MemAvailable:   20971520 kB\nBuffers:          123 kB\nSwapTotal:       2097152 kB\n"
         "SwapFree:        1048576 kB\n",
         24637440 * kKiB, 20971520 * kKiB, 2097152 * kKiB, 1048576 * kKiB},
        // MemFree is not what is available: the page cache the kernel drops counts too.
        {"free_is_not_available", "MemTotal: 100 kB\nMemFree: 10 kB\n", 100 * kKiB,
         std::nullopt, std::nullopt, std::nullopt},
        {"no_swap", "MemTotal: 8 kB\nMemAvailable: 4 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB",
         8 * kKiB, 4 * kKiB, 0, 0},
        {"last_line_without_ending", "MemTotal: 8 kB\nMemAvailable: 4 kB", 8 * kKiB, 4 * kKiB,
         std::nullopt, std::nullopt},
        {"unreadable_amount", "MemTotal: lots kB\nMemAvailable: -4 kB\n", std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
        {"too_large_for_bytes", "MemTotal: 18446744073709551615 kB\n", std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
        {"look_alike_names", "MemTotalX: 8 kB\nXMemAvailable: 4 kB\n", std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
        {"empty", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        // Once the four are read the rest of the text is not: a later line changes nothing.
        {"stops_after_the_four",
         "SwapFree: 1 kB\nMemTotal: 8 kB\nSwapTotal: 2 kB\nMemAvailable: 4 kB\nMemTotal: 9 kB\n",
         8 * kKiB, 4 * kKiB, 2 * kKiB, 1 * kKiB},
    }),
    [](const auto& info) { return Name(info.param.name); });

struct StatusRow {
  std::string name;
  friend void PrintTo(const StatusRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  std::optional<std::string> processName;
  // The resident set comes from VmRSS and its peak from VmHWM. VmPeak is the peak of the address
  // space and must not be mistaken for it.
  Amount resident, peak;
};

class StatusTest : public ::testing::TestWithParam<StatusRow> {};

TEST_P(StatusTest, TakesNameAndResidentSets) {
  const StatusRow& row = GetParam();
  const ProcessStatus status = ParseProcessStatus(row.text);
  EXPECT_EQ(status.name, row.processName);
  EXPECT_EQ(status.residentBytes, row.resident);
  EXPECT_EQ(status.peakResidentBytes, row.peak);
}

// "program" puts VmPeak: 999 kB before VmHWM: 2048 kB to tell the two apart. A kernel thread has
// no Vm lines, so both amounts are empty. In "escaped_name" the text holds backslash sequences, as
// /proc writes a newline or backslash in a name, and the expected name holds the characters
// themselves.
INSTANTIATE_TEST_SUITE_P(
    Rows, StatusTest,
    ::testing::ValuesIn(std::vector<StatusRow>{
        {"program",
         "Name:\tfirefox-esr\nUmask:\t0022\nState:\tS (sleeping)\nVmPeak:\t  999 kB\n"
         "VmHWM:\t  2048 kB\nVmRSS:\t  1024 kB\n",
         std::string("firefox-esr"), 1024 * kKiB, 2048 * kKiB},
        {"kernel_thread", "Name:\tkworker/0:1\nState:\tI (idle)\nThreads:\t1\n",
         std::string("kworker/0:1"), std::nullopt, std::nullopt},
        {"blanks_in_name", "Name:\t my prog \nVmRSS:\t4 kB\n", std::string(" my prog "),
         4 * kKiB, std::nullopt},
        {"escaped_name", "Name:\ta\\\\b\\nc\\td\nVmRSS:\t4 kB\n", std::string("a\\b\nc\td"),
         4 * kKiB, std::nullopt},
        {"japanese_name", "Name:\tメーター\nVmRSS:\t8 kB\n", std::string("メーター"), 8 * kKiB,
         std::nullopt},
        {"empty_name", "Name:\t\nVmRSS:\t8 kB\n", std::string(""), 8 * kKiB, std::nullopt},
        {"nothing", "", std::nullopt, std::nullopt, std::nullopt},
    }),
    [](const auto& info) { return Name(info.param.name); });

// A file of the test's own, rewritten in place (the same inode, as /proc's files stay).
class KeptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to the literal, because mkstemp writes the name it chose over the
    // X's.
    char name[] = "/tmp/tavik-kept-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = name;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  void Write(const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next Read.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
  }
  std::string path_;
};

TEST_F(KeptFile, EachReadGivesTheContentsOfThatMoment) {
  platform::posix::KeptProcFile file(path_.c_str());
  char buffer[platform::posix::KeptProcFile::kCapacity];
  Write("MemTotal: 1 kB\n");
  ASSERT_EQ(file.Read(buffer), std::optional<std::string_view>("MemTotal: 1 kB\n"));
  // Shorter than before, and then longer: read from the start each time, never past the end.
  Write("ab");
  // A read that carried on from byte 15, where the first text ended, would find nothing in these
  // two bytes.
  EXPECT_EQ(file.Read(buffer), std::optional<std::string_view>("ab"));
  Write("MemTotal: 12345 kB\nMemAvailable: 2 kB\n");
  EXPECT_EQ(file.Read(buffer),
            std::optional<std::string_view>("MemTotal: 12345 kB\nMemAvailable: 2 kB\n"));
}

TEST_F(KeptFile, ALongFileGivesItsHead) {
  const std::string text(platform::posix::KeptProcFile::kCapacity + 100, 'x');
  // The first line takes 15 bytes, so the file is 115 bytes longer than the buffer and the cut
  // falls among the x's, leaving MemTotal whole.
  Write("MemTotal: 7 kB\n" + text);
  platform::posix::KeptProcFile file(path_.c_str());
  char buffer[platform::posix::KeptProcFile::kCapacity];
  const auto head = file.Read(buffer);
  ASSERT_TRUE(head);
  // The whole buffer is filled with no byte kept for a terminator: the text ends by the view's
  // size alone.
  EXPECT_EQ(head->size(), platform::posix::KeptProcFile::kCapacity);
  EXPECT_EQ(ParseMemInfo(*head).total, Amount(7 * kKiB));
}

TEST_F(KeptFile, AFileMissingAtFirstIsOpenedOnceItIsThere) {
  // Removed before the reader is made, so that neither its constructor nor the first Read can open
  // the file; the failure must not be remembered against the second Read.
  std::remove(path_.c_str());
  platform::posix::KeptProcFile file(path_.c_str());
  char buffer[platform::posix::KeptProcFile::kCapacity];
  EXPECT_FALSE(file.Read(buffer));
  Write("SwapFree: 3 kB\n");
  EXPECT_EQ(file.Read(buffer), std::optional<std::string_view>("SwapFree: 3 kB\n"));
}

TEST(MemoryFigures, ProcMeminfoReadAgainThroughItsKeptDescriptor) {
  // /proc makes the text at each read from the start: the second reading is a whole one too.
  for (int i = 0; i < 3; ++i) {
    const MemInfo info = platform::posix::ReadMemInfo();
    // Tests that the figures are present, not that they are nonzero: a machine without swap
    // reports a free swap of 0 and passes.
    ASSERT_TRUE(info.total && info.available && info.swapFree) << "reading " << i;
    EXPECT_GE(*info.total, *info.available);
  }
}

TEST(MemoryFigures, AreThoseOfProcMeminfo) {
  const MemInfo before = platform::posix::ReadMemInfo();
  const platform::MemoryStatus status = platform::GetMemoryStatus();
  const MemInfo after = platform::posix::ReadMemInfo();
  ASSERT_TRUE(before.total && before.available && after.available);
  // Compared exactly, unlike the available memory, since the total does not move between readings.
  EXPECT_EQ(status.totalPhys, *before.total);
  // Available memory moves while the test runs: it lies between the two readings around it,
  // give or take what other programs did meanwhile.
  const std::uint64_t low = std::min(*before.available, *after.available);
  const std::uint64_t high = std::max(*before.available, *after.available);
  // 64 * 1024 * 1024 bytes, that is 64 MiB.
  const std::uint64_t slack = 64 * kKiB * kKiB;
  // The slack is added on this side because low - slack would wrap on a machine with less than 64
  // MiB available.
  EXPECT_GE(status.availPhys + slack, low);
  EXPECT_LE(status.availPhys, high + slack);
  // What can still be backed: the available memory and the free swap.
  const std::uint64_t swapFree = before.swapFree.value_or(0);
  // Comes before the two differences below, which are unsigned and would wrap if availCommit were
  // the smaller.
  EXPECT_GE(status.availCommit, status.availPhys);
  EXPECT_LE(status.availCommit - status.availPhys, swapFree + slack);
  EXPECT_GE(status.availCommit - status.availPhys + slack, swapFree);
}

TEST(ProcessList, HoldsThisProcessWithItsResidentSet) {
  // The name is taken from the kernel's own file and not from the program's path, because the
  // kernel cuts it to 15 bytes.
  const auto text = platform::posix::ReadProcFile("/proc/self/status");
  ASSERT_TRUE(text);
  const ProcessStatus self = ParseProcessStatus(*text);
  ASSERT_TRUE(self.name && self.residentBytes);

  std::vector<platform::ProcessMemory> mine;
  bool kernelThreadListed = false;
  for (const platform::ProcessMemory& process : platform::ListProcesses()) {
    // A name is not unique to a process, so there may be several matches; the check below asks
    // only that the first holds some memory.
    if (process.name == *self.name) mine.push_back(process);
    // kthreadd is the parent of the kernel's threads. Where it is not visible, as in a container
    // with its own process ids, this check holds without proving anything.
    if (process.name == "kthreadd") kernelThreadListed = true;
  }
  ASSERT_FALSE(mine.empty()) << *self.name;
  EXPECT_GT(mine.front().residentBytes, 0u);
  EXPECT_FALSE(kernelThreadListed) << "a kernel thread holds no memory of its own";
}

}  // namespace
