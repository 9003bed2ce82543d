// A timer owned by the user-interface thread; ticks are dispatched by the event pump.
#pragma once
#include <functional>
#include <memory>

namespace platform {

class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // False, and the interval unchanged, for an interval the system cannot take (< 1 ms).
  bool SetInterval(int milliseconds);
  int Interval() const;

  void SetEnabled(bool enabled);
  bool Enabled() const;

  // Runs on each tick. A tick is not raised again while its handler runs.
  std::function<void()> onTick;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
