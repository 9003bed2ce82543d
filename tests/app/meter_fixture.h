// A meter started on the headless backend, with a stand-in cleaner that logs its runs.
#pragma once
#include <sys/stat.h>

#include <memory>

#include "fixture.h"
#include "meter/main_module.h"

namespace tavik::testing {

class MeterTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    platform::headless::SetOtherInstanceRunning(false);
    SetUsage(50);
  }

  // A cleaner that appends its arguments to a log and sleeps a little.
  void InstallCleaner(double seconds = 0.05) {
    const std::string path = PathIn("sorbela.dll");
    WriteFile(path, "#!/bin/sh\necho \"$*\" >> \"" + PathIn("cleanings") + "\"\nsleep " +
                        std::to_string(seconds) + "\n");
    ::chmod(path.c_str(), 0755);
  }
  std::string Cleanings() const { return ReadFile(PathIn("cleanings")); }
  int CleaningCount() const {
    const std::string log = Cleanings();
    return static_cast<int>(std::count(log.begin(), log.end(), '\n'));
  }

  // A machine of 100 MiB of which `percent` are in use.
  static void SetUsage(int percent, std::uint64_t total = 100 * kMiB) {
    platform::headless::SetMemoryStatus(
        platform::MemoryStatus{total, total / 100 * (100 - percent), 4 * total});
  }

  void Start(const std::string& ini = "") {
    if (!ini.empty()) WriteFile(PathIn("tavik.ini"), "[Setting]\n" + ini);
    int exitCode = -1;
    meter_ = StartMeter(app_, exitCode);
    ASSERT_NE(meter_, nullptr);
  }

  // Runs the sampling timer's next tick (and whatever else is due by then).
  void Tick() { platform::headless::AdvanceTime(app_.settings.IntTim); }

  AppState app_;
  std::unique_ptr<Meter> meter_;
};

}  // namespace tavik::testing
