// Child processes started as on any POSIX system (platform/posix/child_process.cpp) and
// watched by a child watch of GLib's main loop; the wait iterates that loop, sleeping in it.
#include "platform/process.h"

#include <glib.h>

#include "platform/events.h"
#include "platform/posix/child_process.h"

namespace platform {

struct ChildProcess::Impl : posix::ChildRecord {
  guint watch = 0;

  // GLib's child watch reaps it.
  explicit Impl(pid_t child)
      : ChildRecord(child), watch(g_child_watch_add(child, &Impl::Ended, this)) {}
  ~Impl() {
    // A child still running is left to run, never killed; GLib's watch goes, and the
    // child is reaped here now if it has ended, so it leaves no zombie behind.
    if (watch != 0) {
      g_source_remove(watch);
      posix::ReapIfEnded(pid);
    }
  }

  static void Ended(GPid, gint status, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    self->watch = 0;  // a child watch is removed once it has run
    self->ended = true;
    self->exitCode = posix::ExitCodeOf(status);
  }

  // True once the child has ended, even when GLib has not said so yet; reaps nothing.
  bool HasExited() const { return ended || posix::HasExited(pid); }
};

ChildProcess::Impl* posix::Watch(pid_t pid) { return new ChildProcess::Impl(pid); }

void ChildProcess::Release::operator()(Impl* impl) const { delete impl; }

int ChildProcess::WaitPumpingEvents() {
  if (!impl_) return -1;
  // The Impl stays where it is while this object moves, so the watch's pointer holds.
  Impl* const impl = impl_.get();
  while (!impl->ended) {
    PumpEvents();
    if (impl_.get() != impl) return -1;  // a handler took the process away
    if (impl->ended) break;
    // Sleeps until some source of the loop is due: the child's end, a timer, a window event.
    g_main_context_iteration(nullptr, TRUE);
    if (impl_.get() != impl) return -1;
  }
  return impl->exitCode;
}

bool ChildProcess::HasEnded() { return !impl_ || impl_->HasExited(); }

}  // namespace platform
