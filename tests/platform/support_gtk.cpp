// The GTK backend's support: an idle source that runs inside the next wait, getrusage, and a
// button's "clicked" as a click emits it.
#include <sys/resource.h>

#include <gtk/gtk.h>

#include "platform/gtk/native_handle.h"
#include "wait_support.h"

namespace platform_test {

namespace {
// Pixel sizes as the contract expects them whatever the desktop's scale, set before GTK starts.
const bool kFixedScale = [] {
  g_setenv("GDK_SCALE", "1", TRUE);
  g_setenv("GDK_DPI_SCALE", "1", TRUE);
  return true;
}();
}  // namespace

struct DuringNextWait::Impl {
  std::function<void()> action;
  guint source = 0;
};

namespace {

gboolean RunOnce(gpointer data) {
  auto* impl = static_cast<DuringNextWait::Impl*>(data);
  impl->source = 0;
  impl->action();
  return G_SOURCE_REMOVE;
}

}  // namespace

DuringNextWait::DuringNextWait(std::function<void()> action) : impl_(std::make_unique<Impl>()) {
  impl_->action = std::move(action);
  // A short timeout rather than an idle: the wait is under way by then, with the child alive.
  impl_->source = g_timeout_add(50, RunOnce, impl_.get());
}

DuringNextWait::~DuringNextWait() {
  if (impl_->source) g_source_remove(impl_->source);
}

double ProcessCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The signal a click emits; it needs neither the pointer nor a focused window.
void PressButton(platform::Button& button) {
  gtk_button_clicked(GTK_BUTTON(platform::gtk::NativeHandle(button)));
}

bool FramesAreTheWindowManagers() { return true; }

}  // namespace platform_test
