// The program as a Linux desktop process: its folder, the single-instance lock file and the
// one message box (files and folders: platform/posix/files.cpp).
#include "platform/program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtk/gtk.h>

#include "platform/gtk/toolkit.h"
#include "platform/posix/files.h"

namespace platform {

namespace {

using posix::FileDescriptor;
using posix::IsFolder;

// A folder of this user's alone: no link, owned by the user, closed to everyone else.
bool IsPrivateFolder(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// Where the lock files go: the session's runtime folder, else a private one under /tmp.
std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime == '/' && IsFolder(runtime)) return runtime;
  const std::string own = "/tmp/tavik-" + std::to_string(::getuid());
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return "";
  // Another user may have made that name first: then there is no lock to be had.
  return IsPrivateFolder(own) ? own : "";
}

// The display the program's windows go to, as the toolkit opened it ("" without one), less
// its screen number: ":0" and ":0.0" are one display and one session.
std::string DisplayName() {
  std::string name;
  if (gtk::EnsureToolkit()) {
    if (const char* opened = gdk_display_get_name(gdk_display_get_default())) name = opened;
  } else if (const char* display = std::getenv("DISPLAY")) {
    name = display;
  }
  const std::size_t colon = name.rfind(':');
  const std::size_t dot = name.rfind('.');
  if (colon != std::string::npos && dot != std::string::npos && dot > colon) name.resize(dot);
  return name;
}

// True when a GDK_BACKEND the user set leaves out X11, the one backend the windows work on.
bool BackendExcludesX11(const char* backends) {
  if (!backends || !*backends) return false;
  const std::string list = std::string(",") + backends + ",";
  return list.find(",x11,") == std::string::npos && list.find(",*,") == std::string::npos;
}

// Held for the life of the process: closing the descriptor would give the name up. The
// kernel lets go of it when the process ends, however it ends.
std::map<std::string, int>& HeldLocks() {
  static std::map<std::string, int> locks;
  return locks;
}

// The window manager draws the title in its own font, which the program cannot know: wide
// enough for the title in the dialog's font, bold as captions are, with room beside it for
// the frame's icon and its three buttons, each about a line high, and their margins.
void FitTitle(GtkWidget* box, const std::string& title) {
  PangoLayout* layout = gtk_widget_create_pango_layout(box, title.c_str());
  PangoAttrList* bold = pango_attr_list_new();
  pango_attr_list_insert(bold, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  pango_layout_set_attributes(layout, bold);
  pango_attr_list_unref(bold);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  gtk_widget_set_size_request(box, width + 6 * height, -1);
}

}  // namespace

std::string ProgramFolder() { return posix::ExecutableFolder(); }

std::string ProgramFileName(const std::string& windowsFileName) {
  const std::size_t dot = windowsFileName.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return windowsFileName;
  return windowsFileName.substr(0, dot);
}

std::string WindowSystemMissing() {
  if (gtk::EnsureToolkit()) return {};
  const char* display = std::getenv("DISPLAY");
  const char* backends = std::getenv("GDK_BACKEND");
  std::string why;
  if (BackendExcludesX11(backends))
    why = std::string("GDK_BACKEND=") + backends + " leaves out X11";
  else if (!display || !*display)
    why = "no X11 display (DISPLAY is not set)";
  else
    why = std::string("the X11 display ") + display + " cannot be opened";
  return "tavik: " + why + "; it needs an X11 display, or Xwayland on a Wayland desktop";
}

bool AnswersCommandLine() { return true; }

bool PreviousInstanceRunning(const std::string& instanceName) {
  const std::string folder = LockFolder();
  if (folder.empty()) return false;  // no lock to be had: behave as the only copy
  // One meter per user (the folder is the user's) and display.
  std::string fileName = instanceName + "@" + DisplayName();
  for (char& c : fileName)
    if (c == '/') c = '_';
  const std::string path = JoinPath(folder, fileName + ".lock");
  if (HeldLocks().contains(path)) return true;
  FileDescriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) return false;
  int result;
  do result = ::flock(fd.get(), LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) return errno == EWOULDBLOCK;
  HeldLocks().emplace(path, fd.release());
  return false;
}

void ShowInformation(const std::string& text, const std::string& title) {
  if (!gtk::EnsureToolkit()) {
    // No display to show it on: the text still reaches whoever started the program.
    // stdio, not iostream: the streams' start-up would touch much of libstdc++ in every run.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    return;
  }
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), title.c_str());
  FitTitle(box, title);
  gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  // The window goes from the screen once its destruction has been handed to the server.
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void EndProgram(int exitCode) {
  std::fflush(nullptr);
  ::_exit(exitCode);
}

}  // namespace platform
