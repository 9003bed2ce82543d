// The cache, swap, pressure and read-back figures of /proc: the parsers on given text, and
// the live figures against the files at the same moment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/memory.h"
#include "platform/posix/proc_files.h"

namespace {

using platform::posix::ParseMemInfo;
using platform::posix::ParsePressureSome10;
using platform::posix::ParseVmstatReadBackPages;
using Amount = std::optional<std::uint64_t>;

// Tries the parsers on literal text, where an absent or unreadable figure has to come back as an
// empty optional and not as zero, then holds the live figures against /proc itself. The pressure
// and vmstat cases are tables: a row carries its input and the expected result, and its name
// becomes the test's suffix. The live detail test takes ParseMemInfo as its yardstick for
// GetMemoryDetail, so a fault in that parser can surface there too.
constexpr std::uint64_t kKiB = 1024;

TEST(MemInfoCache, TheCacheLinesOnlyWhenAskedFor) {
  const std::string text =
      "MemTotal: 100 kB\nMemFree: 1 kB\nMemAvailable: 50 kB\nBuffers: 7 kB\nCached: 30 kB\n"
      "SwapTotal: 0 kB\nSwapFree: 0 kB\nShmem: 4 kB\nSReclaimable: 2 kB\n";
  const auto plain = ParseMemInfo(text);
  EXPECT_EQ(plain.total, Amount(100 * kKiB));
  EXPECT_EQ(plain.buffers, std::nullopt);
  const auto whole = ParseMemInfo(text, true);
  EXPECT_EQ(whole.total, Amount(100 * kKiB));
  // A swap figure of 0 was read and counts as present; only a missing line leaves the optional
  // empty.
  EXPECT_EQ(whole.swapFree, Amount(0));
  EXPECT_EQ(whole.buffers, Amount(7 * kKiB));
  EXPECT_EQ(whole.cached, Amount(30 * kKiB));
  EXPECT_EQ(whole.shmem, Amount(4 * kKiB));
  EXPECT_EQ(whole.sReclaimable, Amount(2 * kKiB));
  // Asking for the cache lines does not invent them: with no Buffers line the figure stays empty.
  EXPECT_EQ(ParseMemInfo("MemTotal: 100 kB\nCached: 30 kB\n", true).buffers, std::nullopt);
}

struct PressureRow {
  const char* name;
  const char* text;
  std::optional<double> some10;
  friend void PrintTo(const PressureRow& row, std::ostream* out) { *out << row.name; }
};

class Pressure : public ::testing::TestWithParam<PressureRow> {};

TEST_P(Pressure, TakesSomeAvg10) {
  // The doubles are compared exactly, so the parser must arrive at the very value the literal has,
  // 12.34 for "avg10=12.34".
  EXPECT_EQ(ParsePressureSome10(GetParam().text), GetParam().some10);
}

// The figure belongs to the "some" line alone: an avg10 of 1.00 on the "full" line must not stand
// in when "some" has none.
INSTANTIATE_TEST_SUITE_P(
    Rows, Pressure,
    ::testing::ValuesIn(std::vector<PressureRow>{
        {"Idle",
         "some avg10=0.00 avg60=0.00 avg300=0.00 total=0\n"
         "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n",
         0.0},
        {"Busy", "some avg10=12.34 avg60=5.00 avg300=1.00 total=99\nfull avg10=9.99\n", 12.34},
        {"AHundred", "some avg10=100.00 avg60=100.00 avg300=100.00 total=1\n", 100.0},
        {"OneDecimal", "some avg10=3.5 avg60=0 avg300=0 total=0\n", 3.5},
        {"NoSomeLine", "full avg10=1.00 avg60=0.00 avg300=0.00 total=0\n", std::nullopt},
        {"Avg10OnlyOnTheFullLine", "some total=0\nfull avg10=1.00\n", std::nullopt},
        {"NotANumber", "some avg10=x avg60=0.00\n", std::nullopt},
        {"Empty", "", std::nullopt},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct VmstatRow {
  const char* name;
  const char* text;
  Amount pages;
  friend void PrintTo(const VmstatRow& row, std::ostream* out) { *out << row.name; }
};

class Vmstat : public ::testing::TestWithParam<VmstatRow> {};

TEST_P(Vmstat, AddsMajorFaultsAndSwapIns) {
  EXPECT_EQ(ParseVmstatReadBackPages(GetParam().text), GetParam().pages);
}

// In "Both", 7 pages swapped in and 26154 major faults make 26161; pswpout and pgfault stay out.
// One counter without the other gives no sum at all. The look-alike pgmajfault_x is passed over,
// so that row gives 1 + 2 = 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, Vmstat,
    ::testing::ValuesIn(std::vector<VmstatRow>{
        {"Both", "nr_free_pages 5\npswpin 7\npswpout 100\npgfault 900\npgmajfault 26154\n",
         26161},
        {"NoSwapInsYet", "pswpin 0\npgmajfault 3\n", 3},
        {"NoPswpin", "pgmajfault 3\n", std::nullopt},
        {"NoPgmajfault", "pswpin 3\n", std::nullopt},
        {"ANameThatOnlyBeginsTheSame", "pgmajfault_x 3\npswpin 1\npgmajfault 2", 3},
        {"Empty", "", std::nullopt},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The live figures: the same moment's files, read here, agree with what the backend reports.
TEST(MemoryDetail, IsThatOfProcAtTheSameMoment) {
  const auto meminfo = platform::posix::ReadProcFile("/proc/meminfo");
  ASSERT_TRUE(meminfo.has_value());
  const platform::MemoryDetail detail = platform::GetMemoryDetail();
  const auto info = ParseMemInfo(*meminfo, true);
  EXPECT_EQ(detail.backing, platform::MemoryDetail::Backing::Swap);
  ASSERT_TRUE(detail.cacheBytes.has_value());
  // Shmem is taken off because the kernel counts it within Cached, though it cannot simply be
  // dropped as file pages can. With the figures of the first test: 7 + 30 + 2 - 4 = 35 kB.
  const std::uint64_t cache = *info.buffers + *info.cached + *info.sReclaimable - *info.shmem;
  // The page cache moves between the two reads; 64 MiB is far more than it moves here.
  const double apart = static_cast<double>(*detail.cacheBytes) - static_cast<double>(cache);
  // Either reading may be the larger, and unsigned amounts would wrap when subtracted; hence the
  // doubles and the sign turned by hand.
  EXPECT_LT(apart < 0 ? -apart : apart, 64.0 * 1024 * 1024);
  EXPECT_EQ(detail.backingTotal, info.swapTotal);
  EXPECT_EQ(detail.lowMemory, false);
  const bool pressureFile = ::access("/proc/pressure/memory", R_OK) == 0;
  // A kernel without pressure accounting has no such file: the percentage must then be empty, and
  // present wherever the file can be read.
  EXPECT_EQ(detail.pressurePercent.has_value(), pressureFile);
  if (detail.pressurePercent) {
    EXPECT_GE(*detail.pressurePercent, 0.0);
    EXPECT_LE(*detail.pressurePercent, 100.0);
  }
}

TEST(MemoryDetail, ReadBackOnlyGrows) {
  const auto first = platform::BytesReadBack();
  ASSERT_TRUE(first.has_value());
  // The counters behind this figure count pages, so the bytes must be a whole multiple of the page
  // size.
  EXPECT_EQ(*first % static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)), 0u);
  const auto second = platform::BytesReadBack();
  ASSERT_TRUE(second.has_value());
  // Equal is allowed, as nothing need be read back between the two calls.
  EXPECT_GE(*second, *first);
}

}  // namespace
