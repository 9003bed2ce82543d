// bench_tavik: prints figures for the gauge's drawing and the cleaner's speed.
//   bench_tavik face       full face at Size 95 and 768, and one sample's redraw
//   bench_tavik clean MiB  the cleaner against a plain map, fill and unmap, side by side
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/settings.h"
#include "gauge/frm_main.h"
#include "platform/process.h"
#include "platform/program.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename F>
double MedianMs(int runs, F&& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Median(times);
}

tavik::Settings DefaultSettings(std::int16_t size) {
  tavik::SettingsSource none;
  none.read = [](const std::string&) { return std::string(); };
  tavik::Settings s = tavik::LoadSettings(none, {4096, 4096, 15, 15}, {0, 0, 4096, 4096}, 16);
  s.Size = size;
  return s;
}

void Face() {
  for (std::int16_t size : {95, 768}) {
    tavik::AppState app;
    app.settings = DefaultSettings(size);
    tavik::FrmMain form(app);
    const double build = MedianMs(21, [&] {
      form.PrepareBuild();
      form.CreateForm();
    });
    std::printf("full face, Size %d: %.3f ms (median of 21)\n", size, build);
    int use = 0;
    const double meter = MedianMs(501, [&] {
      use = (use + 7) % 101;
      form.DrawMeter(use, static_cast<std::int16_t>(use / 2 + 35));
    });
    std::printf("DrawMeter, Size %d: %.4f ms (median of 501)\n", size, meter);
  }
}

double RunMs(const std::string& program, const std::vector<std::string>& args) {
  return MedianMs(1, [&] {
    auto child = platform::ChildProcess::Start(program, args, platform::ShowStyle::NormalNoActivate);
    if (child) child->WaitPumpingEvents();
  });
}

void Clean(const std::string& mib) {
  const std::string dir = platform::ProgramFolder();
#ifdef _WIN32
  const std::string plain = platform::JoinPath(dir, "bench_plainfill.exe");
#else
  const std::string plain = platform::JoinPath(dir, "bench_plainfill");
#endif
  const std::string cleaner = platform::JoinPath(dir, "sorbela.dll");
  std::vector<double> cleanerMs, plainMs;
  for (int round = 0; round < 5; ++round) {  // alternated, so both see the same machine
    cleanerMs.push_back(RunMs(cleaner, {"-g", mib}));
    plainMs.push_back(RunMs(plain, {mib}));
  }
  const double c = Median(cleanerMs), p = Median(plainMs);
  std::printf("cleaning %s MiB: sorbela %.1f ms, plain fill %.1f ms, ratio %.2f (median of 5)\n",
              mib.c_str(), c, p, c / p);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "face";
  if (what == "face") Face();
  else if (what == "clean") Clean(argc > 2 ? argv[2] : "1024");
  else std::fprintf(stderr, "usage: bench_tavik face | clean MiB\n");
  return 0;
}
