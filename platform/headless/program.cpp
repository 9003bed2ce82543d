// The program as a Unix process: its folder, the single-instance lock, files and folders.
#include "platform/program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/headless/system.h"

namespace platform {

namespace {

std::string ParentFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string RealProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return ".";
  return ParentFolder(self.string());
}

std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? runtime : "/tmp";
}

// Held for the life of the process: closing the descriptor would give the name up.
std::map<std::string, int>& HeldLocks() {
  static std::map<std::string, int> locks;
  return locks;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string ProgramFolder() {
  const auto& scripted = headless::detail::TheSystem().programFolder;
  return scripted ? *scripted : RealProgramFolder();
}

char PathSeparator() { return '/'; }

std::string ProgramFileName(const std::string& windowsFileName) { return windowsFileName; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::size_t nameStart = 0;
  while (nameStart < name.size() && name[nameStart] == '/') ++nameStart;
  std::string path = folder;
  if (path.back() != '/') path += '/';
  return path + name.substr(nameStart);
}

bool PreviousInstanceRunning(const std::string& instanceName) {
  const auto& scripted = headless::detail::TheSystem().otherInstance;
  if (scripted) return *scripted;

  std::string fileName = instanceName;
  for (char& c : fileName)
    if (c == '/') c = '_';
  const std::string path =
      LockFolder() + "/" + fileName + "-" + std::to_string(::getuid()) + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;  // no lock to be had: behave as the only copy
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return true;
  }
  HeldLocks().emplace(path, fd);
  return false;
}

void ShowInformation(const std::string& text, const std::string& title) {
  headless::detail::TheSystem().messageBoxes.emplace_back(text, title);
  std::cerr << title << ": " << text << std::endl;
}

void EndProgram(int exitCode) {
  const auto& handler = headless::detail::TheSystem().endProgram;
  if (handler) handler(exitCode);
  std::fflush(nullptr);
  ::_exit(exitCode);
}

bool CanOpenForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool isFile = ::fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode);
  ::close(fd);
  return isFile;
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
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::copy_file(from, to, fs::copy_options::none, error) || error) return false;
  // The copy keeps the original's mode, a locked file's too.
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                  error);
  return !error;
}

bool MakeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return IsFolder(path);
}

std::string UserSettingsFolder(const std::string& appName) {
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
