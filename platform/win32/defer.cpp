// Deferred functions: queued, and run by a message-only window when its posted message comes,
// so that every loop that dispatches messages (menus, move loops, message boxes, waits) runs
// them. A thread message would be lost in the system's own modal loops.
#include <deque>
#include <functional>
#include <mutex>

#include "platform/events.h"
#include "platform/win32/control_window.h"

namespace platform {

namespace {

constexpr wchar_t kDeferClass[] = L"TavikDeferred";
constexpr UINT kRunDeferred = WM_APP + 0x51;

struct DeferQueue {
  std::deque<std::function<void()>> functions;
  bool posted = false;  // a kRunDeferred message is on its way
  UniqueWindow window;
};

DeferQueue& Queue() {
  static DeferQueue queue;
  return queue;
}

void RunQueued() {
  DeferQueue& queue = Queue();
  queue.posted = false;
  // Only what was queued by now; what these queue runs on the next message.
  std::deque<std::function<void()>> due;
  due.swap(queue.functions);
  for (auto& function : due) function();
}

LRESULT CALLBACK DeferProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kRunDeferred) {
    RunQueued();
    win32::InvalidateChangedSurfaces();  // what the functions drew
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND DeferWindow() {
  DeferQueue& queue = Queue();
  if (!queue.window.get()) {
    win32::RegisterControlClass(kDeferClass, DeferProc);
    queue.window.adopt(CreateWindowExW(0, kDeferClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       GetModuleHandleW(nullptr), nullptr));
  }
  return queue.window.get();
}

}  // namespace

void Defer(std::function<void()> function) {
  if (!function) return;
  DeferQueue& queue = Queue();
  queue.functions.push_back(std::move(function));
  if (queue.posted) return;
  const HWND window = DeferWindow();
  queue.posted = window && PostMessageW(window, kRunDeferred, 0, 0);
}

}  // namespace platform
