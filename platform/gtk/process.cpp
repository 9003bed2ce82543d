// Child processes started by g_spawn_async (an argument vector, no shell) and watched by a
// child watch of GLib's main loop; the wait iterates that loop, sleeping in it.
#include "platform/process.h"

#include <cerrno>

#include <glib.h>
#include <sys/wait.h>

#include "platform/events.h"

namespace platform {

struct ChildProcess::Impl {
  GPid pid = 0;
  guint watch = 0;
  bool ended = false;
  int exitCode = -1;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    // A child still running is left to run, never killed; GLib's watch goes, and the
    // child is reaped here now if it has ended, so it leaves no zombie behind.
    if (watch != 0) {
      g_source_remove(watch);
      int status = 0;
      while (::waitpid(pid, &status, WNOHANG) < 0 && errno == EINTR) {
      }
    }
    g_spawn_close_pid(pid);
  }

  static void Ended(GPid, gint status, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    self->watch = 0;  // a child watch is removed once it has run
    self->ended = true;
    self->exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // True once the child has ended, even when GLib has not said so yet; reaps nothing.
  bool HasExited() const {
    if (ended) return true;
    siginfo_t info{};
    int result;
    do result = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    while (result < 0 && errno == EINTR);
    return result == 0 && info.si_pid == pid;
  }
};

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& args,
                                                ShowStyle) {
  // X passes no show command to a new program: the backend's frameless windows (the
  // cleaner's notice) are shown without the focus by the program itself.
  if (program.empty()) return std::nullopt;
  std::vector<gchar*> argv;
  argv.push_back(const_cast<gchar*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<gchar*>(arg.c_str()));
  argv.push_back(nullptr);

  // The program's own path, not a search of PATH: a missing file is an error, as on
  // Windows. GLib reports a failed exec here, and closes our descriptors in the child (the
  // instance lock among them).
  GPid pid = 0;
  GError* error = nullptr;
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                     nullptr, &pid, &error)) {
    g_clear_error(&error);
    return std::nullopt;
  }
  auto impl = std::make_unique<Impl>();
  impl->pid = pid;
  impl->watch = g_child_watch_add(pid, &Impl::Ended, impl.get());
  return ChildProcess(std::move(impl));
}

ChildProcess::ChildProcess(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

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
