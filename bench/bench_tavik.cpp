// bench_tavik: prints figures for the gauge's drawing and the cleaner's speed, one a line as
// "key value # what it is", so that scripts/bench can gather several runs.
//   bench_tavik face       full face at Size 95 and 768 beside its drawing alone, and one
//                          sample's redraw without and with the window's repaint
//   bench_tavik clean MiB [rounds]  the cleaner (as the meter starts it), its work without
//                          its notice window, a plain map, fill and unmap, and the minimal
//                          window program, alternated
//   bench_tavik tick       processor time of a sampling tick, with and without a redraw, called
//                          directly and raised by the timer, beside one memory status call;
//                          then with the tip shown, beside one listing of the processes
//   bench_tavik start      the meter's start-up up to its first drawn gauge, then the end
//   bench_tavik idle S     the meter's processor time over S seconds at the 250 ms interval
//   bench_tavik leaks      counts before and after many ticks, redraws and cleanings
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <string>
#include <vector>

#include "app/cleaner_launch.h"
#include "meter/main_module.h"
#include "meter/meter.h"
#include "app/settings.h"
#include "platform/events.h"
#include "gauge/frm_main.h"
#include "platform/memory.h"
#include "platform/process.h"
#include "platform/process_list.h"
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

void Figure(const std::string& key, double value, const char* what) {
  std::printf("%-28s %12.4f  # %s\n", key.c_str(), value, what);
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
    const std::string at = "face." + std::to_string(size) + ".";
    Figure(at + "full_ms", build, "full face built and shown, ms (median of 21)");
    Figure(at + "drawing_ms", drawing, "its drawing alone, ms (median of 21)");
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
    Figure(at + "drawmeter_ms", meter, "one sample's redraw, ms (median of 501)");
    Figure(at + "repaint_ms", shown, "the same with the window's repaint, ms (median of 501)");
  }
}

double RunMs(const std::string& program, const std::vector<std::string>& args) {
  return MedianMs(1, [&] {
    auto child = platform::ChildProcess::Start(program, args, platform::ShowStyle::NormalNoActivate);
    if (child) child->WaitPumpingEvents();
  });
}

void Clean(const std::string& mib, int rounds) {
  const std::string dir = platform::ProgramFolder();
#ifdef _WIN32
  const std::string suffix = ".exe";
#else
  const std::string suffix;
#endif
  const std::string plain = platform::JoinPath(dir, "bench_plainfill" + suffix);
  const std::string windowless = platform::JoinPath(dir, "bench_cleanonly" + suffix);
  const std::string cleaner = platform::JoinPath(dir, "sorbela.dll");
  const std::string minwin = platform::JoinPath(dir, "bench_minwin" + suffix);
  for (int round = 0; round < rounds; ++round) {  // alternated, so all see the same machine
    Figure("clean.sorbela_ms",
           MedianMs(1, [&] { tavik::RunCleaner(cleaner, std::atoi(mib.c_str())); }),
           "sorbela -g MiB started and waited for as the meter does, ms");
    Figure("clean.windowless_ms", RunMs(windowless, {"-g", mib}),
           "the same work without the notice window, ms");
    Figure("clean.plain_ms", RunMs(plain, {mib}), "plain map, zero-fill, unmap, ms");
    // What any windowed program pays to start, show one window and end, started the same way.
    Figure("clean.minwin_ms", RunMs(minwin, {"-q"}),
           "the minimal program: one window shown, then the end, ms");
  }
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
  constexpr int kRaised = 200;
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
  Figure("tick.timer_handler_us", Median(handler), "the meter's handler raised by the timer, us");
  Figure("tick.timer_cpu_us", withMeter, "processor us per tick raised by the timer");
  Figure("tick.timer_empty_us", empty, "processor us per empty tick raised by the timer");
}

// Processor microseconds per call of the work, called until 200 ms of processor time have
// passed: the system's processor clock may tick only every 10 to 16 ms (Wine's does).
template <typename F>
double CpuUsPerCall(F&& work, int batch = 1000) {
  constexpr double kSpanMs = 200;
  long calls = 0;
  const double start = CpuMs();
  double spent = 0;
  while (spent < kSpanMs) {
    for (int i = 0; i < batch; ++i) work(calls++);
    spent = CpuMs() - start;
  }
  return spent / calls * 1000;
}

// The pointer rests on the gauge until its tip shows; false when it did not.
bool ShowTip(BenchMeter& b) {
  tavik::GaugeTip& tip = b.meter.gauge().tip();
  tip.MouseMove(20, 20, false);
  const auto start = Clock::now();
  while (!tip.Shown() && Clock::now() - start < std::chrono::seconds(5)) {
#ifdef _WIN32
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    platform::PumpEvents();
#else
    platform::headless::AdvanceTime(10);
#endif
  }
  return tip.Shown();
}

// While the tip is shown each tick lists the processes and rewrites the tip.
void TipTicks(BenchMeter& b) {
  if (!ShowTip(b)) {
    std::fprintf(stderr, "bench_tavik: the tip did not show\n");
    return;
  }
  const double shown = CpuUsPerCall([&](long) { b.meter.OnTimer(); }, 10);
  const double listing = CpuUsPerCall([](long) { platform::ListProcesses(); }, 10);
  Figure("tick.tip_us", shown, "tick with the tip shown, processor us (called directly)");
  Figure("tick.listing_us", listing, "one listing of the processes, processor us");
  Figure("tick.processes", static_cast<double>(platform::ListProcesses().size()),
         "processes listed");
  b.meter.gauge().tip().MouseLeave();
}

void Tick() {
#ifdef _WIN32
  // Off the gauge, which starts at the centre: its tip stays hidden until TipTicks asks.
  SetCursorPos(0, 0);
#endif
  BenchMeter b;
#ifdef _WIN32
  // Wine may leave the pointer where it put it, at the centre, on the gauge: the mouse moves
  // it sends there would show the tip within the rows below, and each tick would then list
  // the processes too. The tip's ticks have their own row.
  platform::Window& window = b.meter.gauge().window();
  const auto onMouseMove = std::exchange(window.onMouseMove, nullptr);
#endif
  SetUsage(40);
  const double same = CpuUsPerCall([&](long) { b.meter.OnTimer(); });
  const double changed = CpuUsPerCall([&](long i) {
    SetUsage(static_cast<int>(40 + i % 2));
    // The real machine's figure rarely changes: forgetting the last one forces the redraw.
    b.meter.gauge().SetLastMemUse(-1);
    b.meter.OnTimer();
  });
  Figure("tick.same_us", same, "tick without a redraw, processor us (called directly)");
  Figure("tick.redraw_us", changed, "tick with a redraw, processor us (called directly)");
  // The same with the window shown the new picture: the pump hands it over (a layered
  // window) or repaints what changed.
  auto redrawShown = [&](long i) {
    SetUsage(static_cast<int>(40 + i % 2));
    b.meter.gauge().SetLastMemUse(-1);
    b.meter.OnTimer();
    platform::PumpEvents();
  };
  Figure("tick.redraw_shown_us", CpuUsPerCall(redrawShown, 100),
         "tick with a redraw, shown on the screen, processor us");
  // The largest gauge: the needle's and readout's area grows with it.
  tavik::FrmMain& gauge = b.meter.gauge();
  const std::int16_t size = b.app.settings.Size;
  b.app.settings.Size = 768;
  gauge.PrepareBuild();
  gauge.CreateForm();
  platform::PumpEvents();
  const double large = CpuUsPerCall([&](long i) {
    SetUsage(static_cast<int>(40 + i % 2));
    gauge.SetLastMemUse(-1);
    b.meter.OnTimer();
  }, 100);
  Figure("tick.redraw768_us", large, "tick with a redraw at Size 768, processor us");
  Figure("tick.redraw768_shown_us", CpuUsPerCall(redrawShown, 20),
         "the same shown on the screen, processor us");
  b.app.settings.Size = size;
  gauge.PrepareBuild();
  gauge.CreateForm();
  platform::PumpEvents();
  const double status = CpuUsPerCall([](long) { platform::GetMemoryStatus(); });
  // Wine answers again within a second from what it read last: a call after a pause reads.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const double paused = MedianMs(1, [] { platform::GetMemoryStatus(); }) * 1000;
  Figure("tick.status_us", status, "one memory status call, processor us");
  Figure("tick.status_paused_us", paused, "one memory status call after a second's pause, us");
  TimerTicks(b);
#ifdef _WIN32
  window.onMouseMove = onMouseMove;
#endif
  TipTicks(b);
}

void Idle(int seconds) {
#ifdef _WIN32
  SetCursorPos(0, 0);  // off the gauge: its tip stays hidden
#endif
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
  Figure("idle.cpu_ms", CpuMs() - cpu, "processor ms over the span at 250 ms");
  Figure("idle.core_percent", (CpuMs() - cpu) / wall * 100, "per cent of one core");
}

// Start-up as the program runs it, up to the first drawn gauge; the caller times the process.
int Start() {
  const auto start = Clock::now();
  tavik::AppState app;
  int exitCode = 0;
  std::unique_ptr<tavik::Meter> meter = tavik::StartMeter(app, exitCode);
  if (!meter) return 1;
  platform::PumpEvents();
  Figure("start.inprocess_ms",
         std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
         "start-up to the first drawn gauge inside the process, ms");
  return 0;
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
  else if (what == "clean") Clean(argc > 2 ? argv[2] : "1024", argc > 3 ? std::atoi(argv[3]) : 5);
  else if (what == "tick") Tick();
  else if (what == "idle") Idle(argc > 2 ? std::atoi(argv[2]) : 60);
  else if (what == "start") return Start();
  else if (what == "leaks") Leaks();
  else std::fprintf(stderr, "usage: bench_tavik face | clean MiB [rounds] | tick | start | idle S | leaks\n");
  return 0;
}
