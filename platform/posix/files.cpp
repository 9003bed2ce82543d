// Paths, files and folders on a POSIX system, the same for every backend there.
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/files.h"
#include "platform/program.h"

namespace platform {

namespace posix {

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

std::string ExecutableFolder() {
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

}  // namespace posix

namespace {

using posix::FileDescriptor;
using posix::IsFolder;
using posix::ParentFolder;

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

char PathSeparator() { return '/'; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::size_t nameStart = 0;
  while (nameStart < name.size() && name[nameStart] == '/') ++nameStart;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  return path + name.substr(nameStart);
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

bool FileBusy(const std::string&) { return false; }

std::optional<std::int64_t> LastWriteTime(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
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
