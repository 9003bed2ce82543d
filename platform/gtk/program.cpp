// The program as a Linux desktop process: its folder, the single-instance lock file, the one
// message box, files and folders.
#include "platform/program.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtk/gtk.h>

#include "platform/gtk/toolkit.h"

namespace platform {

namespace {

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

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

// Held for the life of the process: closing the descriptor would give the name up. The
// kernel lets go of it when the process ends, however it ends.
std::map<std::string, int>& HeldLocks() {
  static std::map<std::string, int> locks;
  return locks;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::string ProgramFolder() {
  char buffer[4096];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return ".";
  std::string self(buffer, static_cast<std::size_t>(length));
  // A program file replaced while it runs (a package upgrade) is named so.
  constexpr std::string_view kDeleted = " (deleted)";
  if (self.size() > kDeleted.size() && self.ends_with(kDeleted))
    self.resize(self.size() - kDeleted.size());
  return ParentFolder(self);
}

char PathSeparator() { return '/'; }

std::string ProgramFileName(const std::string& windowsFileName) {
  const std::size_t dot = windowsFileName.find_last_of('.');
  if (dot == std::string::npos || dot == 0) return windowsFileName;
  return windowsFileName.substr(0, dot);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::size_t nameStart = 0;
  while (nameStart < name.size() && name[nameStart] == '/') ++nameStart;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  return path + name.substr(nameStart);
}

bool PreviousInstanceRunning(const std::string& instanceName) {
  const std::string folder = LockFolder();
  if (folder.empty()) return false;  // no lock to be had: behave as the only copy
  std::string fileName = instanceName;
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

bool CanOpenForReading(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  struct stat info {};
  return ::fstat(fd.get(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool CanWriteFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return false;
    // The mode bit, not access() alone: root passes access() on a file its owner locked.
    if ((info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0) return false;
  }
  // The save writes a new file beside the old one and renames it over it.
  const std::string folder = ParentFolder(path);
  return IsFolder(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool CopyFileWritable(const std::string& from, const std::string& to) {
  FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // O_EXCL: a file already standing there is left as it is.
  FileDescriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                            (info.st_mode & 0777) | S_IRUSR | S_IWUSR));
  if (out.get() < 0) return false;
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(in.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) break;
    if (count < 0 || !WriteAll(out.get(), buffer, static_cast<std::size_t>(count))) {
      ::unlink(to.c_str());
      return false;
    }
  }
  // The creation mode passes the umask; the copy must be the user's to write all the same.
  ::fchmod(out.get(), (info.st_mode & 0777) | S_IRUSR | S_IWUSR);
  if (::close(out.release()) != 0) {
    ::unlink(to.c_str());
    return false;
  }
  return true;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  const std::string parent = ParentFolder(path);
  if (parent != path && parent != "." && !IsFolder(parent)) MakeFolders(parent);
  ::mkdir(path.c_str(), 0777);  // the umask decides, as for any folder the user makes
  return IsFolder(path);
}

std::string UserSettingsFolder(const std::string& appName) {
  // A relative $XDG_CONFIG_HOME is to be ignored, the base directory rules say.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return JoinPath(config, appName);
  const char* home = std::getenv("HOME");
  if (home && *home) return JoinPath(JoinPath(home, ".config"), appName);
  return "";
}

std::string ArgumentText(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

}  // namespace platform
