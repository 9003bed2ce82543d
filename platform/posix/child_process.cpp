// Child processes through posix_spawn with an argument vector, and their reaping.
#include "platform/posix/child_process.h"

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform::posix {

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// Owns the file actions of one spawn.
struct FileActions {
  posix_spawn_file_actions_t actions;
  bool made = ::posix_spawn_file_actions_init(&actions) == 0;
  FileActions() = default;
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  ~FileActions() {
    if (made) ::posix_spawn_file_actions_destroy(&actions);
  }
};

}  // namespace

std::optional<pid_t> SpawnProgram(const std::string& program,
                                  const std::vector<std::string>& args) {
  // posix_spawn reports a failed exec only on some C libraries: decide before spawning.
  if (program.empty() || !IsExecutableFile(program)) return std::nullopt;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  FileActions files;
  if (!files.made) return std::nullopt;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // A descriptor opened without close-on-exec (a library's) does not reach the child: it
  // could hold the instance lock or the X connection open after this process has ended.
  ::posix_spawn_file_actions_addclosefrom_np(&files.actions, 3);
#endif
  pid_t pid = -1;
  if (::posix_spawn(&pid, program.c_str(), &files.actions, nullptr, argv.data(), environ) != 0)
    return std::nullopt;
  return pid;
}

int ExitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::optional<int> ReapIfEnded(pid_t pid) {
  int status = 0;
  pid_t result;
  do result = ::waitpid(pid, &status, WNOHANG);
  while (result < 0 && errno == EINTR);
  if (result == 0) return std::nullopt;
  return result == pid ? ExitCodeOf(status) : -1;
}

bool HasExited(pid_t pid) {
  siginfo_t info{};
  int result;
  do result = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
  while (result < 0 && errno == EINTR);
  return result == 0 && info.si_pid == pid;
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#endif
  return -1;
}

}  // namespace platform::posix

namespace platform {

// X passes no show command to a new program: the backends' frameless windows (the cleaner's
// notice) are shown without the focus by the program itself.
std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& args,
                                                ShowStyle) {
  const std::optional<pid_t> pid = posix::SpawnProgram(program, args);
  if (!pid) return std::nullopt;
  return ChildProcess(posix::Watch(*pid));
}

}  // namespace platform
