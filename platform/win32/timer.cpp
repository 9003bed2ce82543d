// Timers on one hidden message-only window per thread; WM_TIMER reaches them through the
// thread's event pump.
#include "platform/timer.h"

#include <map>

#include "platform/win32/message_pump.h"
#include "platform/win32/surface_impl.h"
#include "platform/win32/win.h"

namespace platform {

struct Timer::Impl {
  Timer& owner;
  UINT_PTR id = 0;
  bool running = false;  // the system's timer runs
  // Disabled while the system's timer runs: it stops when the thread next looks at its
  // queue (no tick can come before), unless the timer is enabled again first.
  bool stopLeft = false;
  // When the system's timer last started its interval: set, or raised a tick.
  LARGE_INTEGER intervalStart{};

  explicit Impl(Timer& timer);
  ~Impl();
  void Apply();
  bool IntervalJustStarted() const;
  void Raise() { owner.RaiseTick(); }
};

namespace {

constexpr wchar_t kTimerWindowClass[] = L"TavikTimerSink";

// Enabled again this soon after its interval started, a timer keeps the running interval:
// starting it over would move the next tick by less than the system's timer resolution.
constexpr LONGLONG kRestartSlackMicroseconds = 1000;

// The thread's timers by id, and the window that receives their messages.
struct TimerSink {
  HWND window = nullptr;
  UINT_PTR nextId = 1;
  std::map<UINT_PTR, Timer::Impl*> timers;

  ~TimerSink() {
    if (window) DestroyWindow(window);
  }
  // The window is made when the first timer starts: a start that makes its timers before its
  // first window shows, and starts them after, makes that window first.
  bool Ready();
};

TimerSink& Sink();

// Timers of the thread with a stop left; apart from the sink, so that a thread without timers
// makes no sink window by pumping its events.
thread_local int stopsLeft = 0;

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcW(hwnd, message, wParam, lParam);
  TimerSink& sink = Sink();
  const auto found = sink.timers.find(static_cast<UINT_PTR>(wParam));
  if (found == sink.timers.end()) return 0;
  Timer::Impl* timer = found->second;
  // Each tick the system raises starts its next interval, whether the handler runs or not.
  QueryPerformanceCounter(&timer->intervalStart);
  timer->Raise();  // the handler may destroy the timer: nothing of it is touched after
  // A modal loop (a menu's, a move's) dispatches ticks too: what they drew is shown.
  win32::InvalidateChangedSurfaces();
  return 0;
}

bool TimerSink::Ready() {
  if (window) return true;
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = TimerWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kTimerWindowClass;
  RegisterClassExW(&windowClass);  // a second thread finds it registered already
  window = CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           instance, nullptr);
  return window != nullptr;
}

TimerSink& Sink() {
  thread_local TimerSink sink;
  return sink;
}

}  // namespace

Timer::Impl::Impl(Timer& timer) : owner(timer) {
  TimerSink& sink = Sink();
  id = sink.nextId++;
  sink.timers[id] = this;
}

Timer::Impl::~Impl() {
  TimerSink& sink = Sink();
  if (stopLeft) --stopsLeft;
  if (sink.window) KillTimer(sink.window, id);
  sink.timers.erase(id);
}

void Timer::Impl::Apply() {
  if (stopLeft) {
    stopLeft = false;
    --stopsLeft;
  }
  TimerSink& sink = Sink();
  // SetTimer on a running id starts its interval over.
  if (owner.Enabled() && owner.Interval() >= 1) {
    if (!sink.Ready()) return;
    running = SetTimer(sink.window, id, static_cast<UINT>(owner.Interval()), nullptr) != 0;
    QueryPerformanceCounter(&intervalStart);
  } else if (running) {
    KillTimer(sink.window, id);
    running = false;
  }
}

bool Timer::Impl::IntervalJustStarted() const {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER perSecond{};
    QueryPerformanceFrequency(&perSecond);
    return perSecond.QuadPart;
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return frequency > 0 &&
         (now.QuadPart - intervalStart.QuadPart) * 1000000 / frequency < kRestartSlackMicroseconds;
}

Timer::Timer() : impl_(std::make_unique<Impl>(*this)) {}
Timer::~Timer() = default;

void Timer::IntervalChanged() { impl_->Apply(); }

void Timer::EnabledChanged() {
  Impl& timer = *impl_;
  // A tick turns its own timer off and on again so as not to nest in itself: each system
  // call is a round trip to Wine's server, so the pair makes none, or one to start over.
  if (!enabled_ && timer.running) {
    timer.stopLeft = true;
    ++stopsLeft;
    return;
  }
  if (enabled_ && timer.stopLeft && timer.IntervalJustStarted()) {
    timer.stopLeft = false;
    --stopsLeft;
    return;
  }
  timer.Apply();
}

namespace win32 {

void StopTimersLeftRunning() {
  if (stopsLeft == 0) return;
  for (const auto& [id, timer] : Sink().timers)
    if (timer->stopLeft) timer->Apply();
}

}  // namespace win32

}  // namespace platform
