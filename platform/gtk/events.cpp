// The event pump on GLib's main loop: every wait of the program is an iteration of it, which
// sleeps until an X event, a timer or a deferred function is due.
#include "platform/events.h"

#include <csignal>
#include <optional>
#include <set>
#include <utility>

#include <glib-unix.h>
#include <gtk/gtk.h>

#include "platform/gtk/events_impl.h"
#include "platform/gtk/toolkit.h"

namespace platform {

namespace {

std::optional<int>& QuitCode() {
  static std::optional<int> code;
  return code;
}

// The windows have been closed for an end request: the program is ending.
bool endRequestTaken = false;

// Enough to drain what is pending without spinning on a timer that is due again at once.
constexpr int kMostDispatches = 10000;

gboolean RunDeferred(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void DropDeferred(gpointer data) { delete static_cast<std::function<void()>*>(data); }

// GLib's own handler only notes the signal; this runs from the main loop, where a save may
// write files and talk to the X server.
gboolean OnEndRequest(gpointer) {
  if (endRequestTaken) return G_SOURCE_CONTINUE;  // the close under way finishes its save
  endRequestTaken = true;
  gtk::CloseEveryWindow();
  QuitEventLoop(0);
  return G_SOURCE_CONTINUE;
}

bool Ignored(int signal) {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

namespace gtk {
bool QuitRequested() { return QuitCode().has_value(); }
}  // namespace gtk

void PumpEvents() {
  gtk::EnsureToolkit();
  for (int i = 0; i < kMostDispatches && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
  if (GdkDisplay* display = gdk_display_get_default()) gdk_display_flush(display);
}

int RunEventLoop() {
  gtk::EnsureToolkit();
  for (;;) {
    if (auto& code = QuitCode()) {
      const int exitCode = *code;
      code.reset();
      return exitCode;
    }
    g_main_context_iteration(nullptr, TRUE);
  }
}

void QuitEventLoop(int exitCode) {
  QuitCode() = exitCode;
  g_main_context_wakeup(nullptr);
}

void CloseWindowsOnEndRequests() {
  static std::set<int> handled;
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    if (handled.contains(signal) || Ignored(signal)) continue;
    g_unix_signal_add(signal, OnEndRequest, nullptr);
    handled.insert(signal);
  }
}

// A source of its own for each: a deferred function that waits in a nested loop does not
// hold back the ones deferred meanwhile.
void Defer(std::function<void()> function) {
  g_idle_add_full(G_PRIORITY_DEFAULT, RunDeferred, new std::function<void()>(std::move(function)),
                  DropDeferred);
}

}  // namespace platform
