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
  int Interval() const { return interval_; }

  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

  // Runs on each tick. A tick is not raised again while its handler runs. The handler may
  // replace itself or destroy its timer: the one that runs is a copy.
  std::function<void()> onTick;

  // The system's side, one per backend: it follows the changes below and, when the system's
  // timer fires, calls RaiseTick.
  struct Impl;

 private:
  // Runs a copy of onTick unless the timer is disabled or its handler runs already. False
  // when the handler destroyed the timer: the caller then touches nothing of it.
  bool RaiseTick();

  // Defined by the backend: the interval was set (also to the same value), or the enabled
  // flag changed.
  void IntervalChanged();
  void EnabledChanged();

  // Tells RaiseTick that the timer went while its handler ran.
  struct Lifetime {
    bool* gone = nullptr;
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() {
      if (gone) *gone = true;
    }
  };

  int interval_ = 0;
  bool enabled_ = false;
  bool handlerRuns_ = false;
  Lifetime lifetime_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
