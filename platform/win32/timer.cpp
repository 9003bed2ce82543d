// Timers on one hidden message-only window per thread; WM_TIMER reaches them through the
// thread's event pump.
#include "platform/timer.h"

#include <map>

#include "platform/win32/win.h"

namespace platform {

struct Timer::Impl {
  Timer& owner;
  UINT_PTR id = 0;
  int interval = 0;
  bool enabled = false;
  bool ticking = false;

  explicit Impl(Timer& timer);
  ~Impl();
  void Apply();
};

namespace {

constexpr wchar_t kTimerWindowClass[] = L"TavikTimerSink";

// The thread's timers by id, and the window that receives their messages.
struct TimerSink {
  HWND window = nullptr;
  UINT_PTR nextId = 1;
  std::map<UINT_PTR, Timer::Impl*> timers;

  TimerSink();
  ~TimerSink() {
    if (window) DestroyWindow(window);
  }
};

TimerSink& Sink();

LRESULT CALLBACK TimerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER) return DefWindowProcW(hwnd, message, wParam, lParam);
  TimerSink& sink = Sink();
  const auto found = sink.timers.find(static_cast<UINT_PTR>(wParam));
  if (found == sink.timers.end()) return 0;
  Timer::Impl* timer = found->second;
  if (timer->ticking || !timer->enabled || !timer->owner.onTick) return 0;
  timer->ticking = true;
  timer->owner.onTick();
  // The handler may have destroyed its own timer.
  const auto still = sink.timers.find(static_cast<UINT_PTR>(wParam));
  if (still != sink.timers.end()) still->second->ticking = false;
  return 0;
}

TimerSink::TimerSink() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = TimerWindowProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kTimerWindowClass;
  RegisterClassExW(&windowClass);  // a second thread finds it registered already
  window = CreateWindowExW(0, kTimerWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           instance, nullptr);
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
  if (sink.window) KillTimer(sink.window, id);
  sink.timers.erase(id);
}

void Timer::Impl::Apply() {
  const HWND window = Sink().window;
  if (!window) return;
  // SetTimer on a running id starts its interval over.
  if (enabled && interval >= 1)
    SetTimer(window, id, static_cast<UINT>(interval), nullptr);
  else
    KillTimer(window, id);
}

Timer::Timer() : impl_(std::make_unique<Impl>(*this)) {}
Timer::~Timer() = default;

bool Timer::SetInterval(int milliseconds) {
  if (milliseconds < 1) return false;
  impl_->interval = milliseconds;
  impl_->Apply();
  return true;
}

int Timer::Interval() const { return impl_->interval; }

void Timer::SetEnabled(bool enabled) {
  if (enabled == impl_->enabled) return;
  impl_->enabled = enabled;
  impl_->Apply();
}

bool Timer::Enabled() const { return impl_->enabled; }

}  // namespace platform
