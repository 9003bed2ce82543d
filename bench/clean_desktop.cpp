// bench_clean_desktop MiB [rounds]: the desktop build's cleaning, one figure a line as
// "key value # what it is" (scripts/bench gathers several runs). Alternated, so that all see
// the same machine: the cleaner started and waited for through the meter's own launch, its
// work without the notice window, and the single-threaded plain fill of the same size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cleaner_launch.h"
#include "app/constants.h"
#include "platform/process.h"
#include "platform/program.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double Ms(F&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double RunMs(const std::string& program, const std::vector<std::string>& args) {
  return Ms([&] {
    auto child = platform::ChildProcess::Start(program, args, platform::ShowStyle::NormalNoActivate);
    if (child) child->WaitPumpingEvents();
  });
}

void Figure(const std::string& key, double value, const char* what) {
  std::printf("%-28s %12.4f  # %s\n", key.c_str(), value, what);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mib = argc > 1 ? argv[1] : "1024";
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::string dir = platform::ProgramFolder();
  const std::string cleaner =
      platform::JoinPath(dir, platform::ProgramFileName(tavik::kCleanerFileName));
  const std::string windowless = platform::JoinPath(dir, "bench_cleanonly");
  const std::string plain = platform::JoinPath(dir, "bench_plainfill");
  for (int round = 0; round < rounds; ++round) {
    Figure("clean.sorbela_ms", Ms([&] { tavik::RunCleaner(cleaner, std::atoi(mib.c_str())); }),
           "sorbela -g MiB started and waited for as the meter does, ms");
    Figure("clean.windowless_ms", RunMs(windowless, {"-g", mib}),
           "the same work without the notice window, ms");
    Figure("clean.plain_ms", RunMs(plain, {mib}), "plain map, zero-fill, unmap, ms");
  }
  return 0;
}
