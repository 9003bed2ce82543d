// bench_tavik: prints figures for the gauge's drawing and the cleaner's speed.
//   bench_tavik face       full face at Size 95 and 768, and one sample's redraw
//   bench_tavik clean MiB  the cleaner against a plain map, fill and unmap, side by side
//   bench_tavik tick       processor time of a sampling tick, with and without a redraw
//   bench_tavik idle S     the meter's processor time over S seconds at the 250 ms interval
//   bench_tavik leaks      counts before and after many ticks, redraws and cleanings
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <string>
#include <vector>

#include "app/cleaner_launch.h"
#include "app/meter.h"
#include "app/settings.h"
#include "platform/events.h"
#include "gauge/frm_main.h"
#include "platform/process.h"
#include "platform/program.h"

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>

#include "platform/win32/gdi_count.h"
#else
#include <ctime>
#include <fstream>

#include "platform/headless/headless.h"
#endif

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

double CpuMs() {
#ifdef _WIN32
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto ms = [](FILETIME t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
  };
  return ms(kernel) + ms(user);
#else
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
#endif
}

long ResidentKiB() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<long>(counters.WorkingSetSize / 1024);
#else
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
#endif
}

// A meter built as at start-up, its settings file in a scratch place.
struct BenchMeter {
  BenchMeter() : meter(app) {
    app.IniPath = platform::JoinPath(platform::ProgramFolder(), "bench-tavik.ini");
    app.MemClnPath = platform::JoinPath(platform::ProgramFolder(), "sorbela.dll");
    app.MemClnExists = true;
    meter.Load();
  }
  tavik::AppState app;
  tavik::Meter meter;
};

void SetUsage(int percent) {
#ifndef _WIN32
  constexpr std::uint64_t total = 8ull << 30;
  platform::headless::SetMemoryStatus(
      platform::MemoryStatus{total, total / 100 * (100 - percent), total});
#else
  (void)percent;  // the real machine's figures
#endif
}

void Tick() {
  BenchMeter b;
  SetUsage(40);
  constexpr int kTicks = 20000;
  double start = CpuMs();
  for (int i = 0; i < kTicks; ++i) b.meter.OnTimer();
  const double same = (CpuMs() - start) / kTicks * 1000;
  start = CpuMs();
  for (int i = 0; i < kTicks; ++i) {
    SetUsage(40 + i % 2);
    b.meter.OnTimer();
  }
  const double changed = (CpuMs() - start) / kTicks * 1000;
  std::printf("tick without a redraw: %.2f us; tick with a redraw: %.2f us (processor time, %d ticks)\n",
              same, changed, kTicks);
}

void Idle(int seconds) {
  BenchMeter b;
  b.app.settings.IntTim = 250;
  b.meter.gauge().timer().SetInterval(250);
  const double cpu = CpuMs();
  const auto start = Clock::now();
  while (Clock::now() - start < std::chrono::seconds(seconds)) {
#ifdef _WIN32
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    platform::PumpEvents();
#else
    // Virtual time: the ticks of the span run in real time, one interval apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    platform::headless::AdvanceTime(250);
#endif
  }
  const double wall = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("idle at 250 ms for %d s: %.1f ms of processor time, %.4f %% of one core\n",
              seconds, CpuMs() - cpu, (CpuMs() - cpu) / wall * 100);
}

void Leaks() {
  BenchMeter b;
#ifdef _WIN32
  auto report = [&](const char* when) {
    DWORD handles = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handles);
    std::printf("%-28s GDI objects %ld (system counter %lu), handles %lu, resident %ld KiB\n",
                when, platform::win32::LiveGdiObjects(),
                GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), handles, ResidentKiB());
  };
  for (int i = 0; i < 50; ++i) b.meter.gauge().DrawMeter(i, static_cast<std::int16_t>(i / 2 + 35));
  report("after warm-up:");
  for (int i = 0; i < 500; ++i) {
    b.meter.gauge().DrawMeter(i % 101, static_cast<std::int16_t>(i % 101 / 2 + 35));
    platform::PumpEvents();
  }
  report("after 500 redraws:");
  b.app.settings.MemClnSZ = 8;
  for (int i = 0; i < 50; ++i) tavik::RunCleaner(b.app.MemClnPath, b.app.settings.MemClnSZ);
  report("after 50 cleanings:");
#else
  for (int i = 0; i < 1000; ++i) {
    SetUsage(i % 101);
    b.meter.OnTimer();
  }
  platform::headless::ResetHistory(b.meter.gauge().window());
  const long before = ResidentKiB();
  for (int i = 0; i < 100000; ++i) {
    SetUsage(i % 101);
    b.meter.OnTimer();
    // The backend's own record of drawing is a test aid, not the meter's memory.
    if (i % 1000 == 0) platform::headless::ResetHistory(b.meter.gauge().window());
  }
  std::printf("100,000 ticks with changing samples: resident %ld KiB before, %ld KiB after\n",
              before, ResidentKiB());
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "face";
  if (what == "face") Face();
  else if (what == "clean") Clean(argc > 2 ? argv[2] : "1024");
  else if (what == "tick") Tick();
  else if (what == "idle") Idle(argc > 2 ? std::atoi(argv[2]) : 60);
  else if (what == "leaks") Leaks();
  else std::fprintf(stderr, "usage: bench_tavik face | clean MiB | tick | idle S | leaks\n");
  return 0;
}
