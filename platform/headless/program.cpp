// The program as a Unix process: its folder, the single-instance lock and the message box as
// tests script them (files and folders: platform/posix/files.cpp).
#include "platform/program.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/headless/system.h"
#include "platform/posix/files.h"

namespace platform {

namespace {

std::string LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? runtime : "/tmp";
}

// Held for the life of the process: closing the descriptor would give the name up.
std::map<std::string, int>& HeldLocks() {
  static std::map<std::string, int> locks;
  return locks;
}

}  // namespace

std::string ProgramFolder() {
  const auto& scripted = headless::detail::TheSystem().programFolder;
  return scripted ? *scripted : posix::ExecutableFolder();
}

std::string ProgramFileName(const std::string& windowsFileName) { return windowsFileName; }

std::string WindowSystemMissing() { return {}; }

// It stands in for the Windows program.
bool AnswersCommandLine() { return false; }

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

}  // namespace platform
