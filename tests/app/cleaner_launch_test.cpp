/*
 * Starts RunCleaner on shell scripts and, in the last test, on the built cleaner. A script writes
 * its arguments to a file beside itself, sleeps, appends its own path to a shared "ended" file and
 * exits with 3. The tests read those files right after RunCleaner returns, so they hold only if it
 * waits for the child's end.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>

#include "app/cleaner_launch.h"
#include "fixture.h"

namespace tavik {
namespace {

class CleanerLaunch : public testing::HeadlessTest {
 protected:
  // A stand-in cleaner that records its arguments and the order of its end.
  std::string FakeCleaner(const std::string& name, double seconds) {
    const std::string path = PathIn(name);
    // printf repeats its format for each argument, so -g and 16 give "-g|16|"; a joined or split
    // argument would move the bars.
    WriteFile(path, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.args\"\nsleep " +
                        std::to_string(seconds) + "\necho \"$0\" >> \"" + PathIn("ended") +
                        "\"\nexit 3\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
};

TEST_F(CleanerLaunch, PassesDashGAndTheSizeAndAPathWithBlanksIntact) {
  std::filesystem::create_directories(dir_ / "my tools");
  const std::pair<std::int32_t, std::string> cases[] = {{16, "-g|16|"}, {0, "-g|0|"},
                                                        {-8, "-g|-8|"}};
  for (const auto& [size, args] : cases) {
    const std::string cleaner = FakeCleaner("my tools/sorbela.dll", 0);
    // Exit code 3: the wait ends whatever the cleaner ended with.
    EXPECT_TRUE(RunCleaner(cleaner, size));
    EXPECT_EQ(ReadFile(cleaner + ".args"), args);
  }
}

TEST_F(CleanerLaunch, ACleanerThatCannotBeStartedIsReportedToTheCaller) {
  EXPECT_FALSE(RunCleaner(PathIn("missing/sorbela.dll"), 16));
  WriteFile(PathIn("sorbela.dll"), "not a program");  // not executable
  EXPECT_FALSE(RunCleaner(PathIn("sorbela.dll"), 16));
}

TEST_F(CleanerLaunch, ACleaningStartedDuringTheWaitNestsAndReturnsFirst) {
  const std::string outer = FakeCleaner("outer", 1.0);
  const std::string inner = FakeCleaner("inner", 0.2);
  bool innerReturned = false;
  // Queued before the outer call, so the inner cleaner starts only if the outer wait handles
  // events. It sleeps 0.2 s against 1.0 s and so is the first to write to "ended".
  platform::headless::PostEvent([&] {
    EXPECT_TRUE(RunCleaner(inner, 8));
    innerReturned = true;
  });
  EXPECT_TRUE(RunCleaner(outer, 16));
  EXPECT_TRUE(innerReturned);
  EXPECT_EQ(ReadFile(PathIn("ended")), inner + "\n" + outer + "\n");
}

double CpuSeconds() {
  // RUSAGE_SELF leaves child processes out: only the waiting side's time counts.
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(CleanerLaunch, TheWaitSleepsInsteadOfBurningACore) {
  const std::string cleaner = FakeCleaner("slow", 3.0);
  const double cpuBefore = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(RunCleaner(cleaner, 64));
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(wall, 2.9);
  EXPECT_LT(CpuSeconds() - cpuBefore, 0.1 * wall);
}

TEST_F(CleanerLaunch, TheRealCleanerRunsToItsEnd) {
  const std::string cleaner = std::string(TAVIK_BIN_DIR) + "/sorbela.dll";
  platform::headless::SetMemoryStatus(std::nullopt);
  EXPECT_TRUE(RunCleaner(cleaner, 8));
}

}  // namespace
}  // namespace tavik
