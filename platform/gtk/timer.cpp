// Timers as GLib timeout sources; the portable rules of platform/timer.cpp decide what a tick
// does.
#include "platform/timer.h"

#include <gtk/gtk.h>

namespace platform {

struct Timer::Impl {
  explicit Impl(Timer& timer) : owner(timer) {}
  ~Impl() { Stop(); }

  void Start() {
    Stop();
    source = g_timeout_add(static_cast<guint>(owner.Interval()), Fire, this);
  }
  void Stop() {
    if (source) g_source_remove(source);
    source = 0;
  }

  static gboolean Fire(gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    const guint firing = impl->source;
    // The handler may have destroyed the timer (its source went with it) or restarted it.
    if (!impl->owner.RaiseTick()) return G_SOURCE_REMOVE;
    return impl->source == firing ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
  }

  Timer& owner;
  guint source = 0;
};

Timer::Timer() : impl_(std::make_unique<Impl>(*this)) {}

Timer::~Timer() = default;

void Timer::IntervalChanged() {
  if (enabled_) impl_->Start();
}

void Timer::EnabledChanged() {
  if (enabled_ && interval_ > 0) impl_->Start();
  else impl_->Stop();
}

}  // namespace platform
