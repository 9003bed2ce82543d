// bench_tavik: prints figures for the gauge's drawing and the cleaner's speed.
//   bench_tavik face       full face at Size 95 and 768 beside its drawing alone, and one
//                          sample's redraw without and with the window's repaint
//   bench_tavik clean MiB  the cleaner against a plain map, fill and unmap, side by side
//   bench_tavik tick       processor time of a sampling tick, with and without a redraw, called
//                          directly and raised by the timer, beside one memory status call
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
#include "platform/memory.h"
#include "platform/process.h"
#include "platform/timer.h"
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
    // The same face's drawing without the window system's part (hiding, placing, the
    // region, the top-most band, showing), which under Wine is most of the build.
    const tavik::Settings& s = app.settings;
    platform::Surface& surface = form.window().surface();
    const double drawing = MedianMs(21, [&] {
      surface.SetBackColor(s.Color);
      if (s.Grad == 1)
        form.DrawGradation(s.Color & 0xFF, (s.Color >> 8) & 0xFF, (s.Color >> 16) & 0xFF);
      const double r = s.ScaleHalfWidth;
      surface.SetUserScale(-r, -r, r, r);
      form.DrawScale();
      surface.StoreAsBackground();
    });
    std::printf("full face, Size %d: %.3f ms; its drawing alone %.3f ms, the window system's"
                " part about %.3f ms (medians of 21)\n", size, build, drawing, build - drawing);
    int use = 0;
    auto redraw = [&] {
      use = (use + 7) % 101;
      form.DrawMeter(use, static_cast<std::int16_t>(use / 2 + 35));
    };
    const double meter = MedianMs(501, redraw);
    // The window repaints what changed once the thread looks at its events again.
    const double shown = MedianMs(501, [&] {
      redraw();
      platform::PumpEvents();
    });
    std::printf("DrawMeter, Size %d: %.4f ms; with the window's repaint %.4f ms (median of 501)\n",
                size, meter, shown);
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

// Runs the event pump until the timer has ticked that many times; the processor time per tick.
double PumpTicks(platform::Timer& timer, int ticks) {
  int count = 0;
  const auto tick = timer.onTick;
  timer.onTick = [&] {
    if (tick) tick();
    ++count;
  };
  // The shortest interval the window system keeps: ten milliseconds.
  timer.SetInterval(10);
  timer.SetEnabled(true);
  const double start = CpuMs();
  while (count < ticks) {
#ifdef _WIN32
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    platform::PumpEvents();
#else
    platform::headless::AdvanceTime(10);
#endif
  }
  const double perTick = (CpuMs() - start) / ticks * 1000;
  timer.SetEnabled(false);
  timer.onTick = tick;
  return perTick;
}

// The tick as the program runs it: raised by the timer and dispatched by the event pump.
void TimerTicks(BenchMeter& b) {
  constexpr int kRaised = 500;
  platform::Timer& timer = b.meter.gauge().timer();
  std::vector<double> handler;
  const auto meterTick = timer.onTick;
  timer.onTick = [&] {
    const auto start = Clock::now();
    meterTick();
    handler.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  };
  const double withMeter = PumpTicks(timer, kRaised);
  timer.onTick = meterTick;
  platform::Timer bare;
  bare.onTick = [] {};
  const double empty = PumpTicks(bare, kRaised);
  std::printf("tick raised by the timer: the meter's handler %.2f us (median of %d);"
              " processor time per tick %.1f us, an empty tick's %.1f us\n",
              Median(handler), kRaised, withMeter, empty);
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
  std::printf("tick without a redraw: %.2f us; tick with a redraw: %.2f us (processor time,"
              " %d ticks called directly)\n", same, changed, kTicks);
  start = CpuMs();
  for (int i = 0; i < kTicks; ++i) platform::GetMemoryStatus();
  const double status = (CpuMs() - start) / kTicks * 1000;
  // Wine answers again within a second from what it read last: a call after a pause reads.
  std::vector<double> paused;
  for (int i = 0; i < 5; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    paused.push_back(MedianMs(1, [] { platform::GetMemoryStatus(); }) * 1000);
  }
  std::printf("one GetMemoryStatus call: %.2f us (processor time, %d calls); after a second's"
              " pause %.1f us (median of 5)\n", status, kTicks, Median(paused));
  TimerTicks(b);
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
