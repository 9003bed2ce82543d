// Child processes through posix_spawn, waited on with a pidfd (or a short poll) between
// rounds of queued events.
#include "platform/process.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/events.h"

extern char** environ;

namespace platform {

namespace {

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

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

struct ChildProcess::Impl {
  pid_t pid = -1;
  int pidfd = -1;
  bool ended = false;
  int exitCode = -1;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    if (!ended) Reap(WNOHANG);  // a child still running is left to run, never killed
    if (pidfd >= 0) ::close(pidfd);
  }

  // True once the child has been reaped (now or before).
  bool Reap(int options) {
    if (ended) return true;
    int status = 0;
    pid_t result;
    do result = ::waitpid(pid, &status, options);
    while (result < 0 && errno == EINTR);
    if (result == 0) return false;
    ended = true;
    if (result == pid && WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    return true;
  }

  // Sleeps until the child ends or a little time has passed.
  void WaitAWhile() const {
    if (pidfd >= 0) {
      pollfd entry{pidfd, POLLIN, 0};
      ::poll(&entry, 1, 50);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

std::optional<ChildProcess> ChildProcess::Start(const std::string& program,
                                                const std::vector<std::string>& args,
                                                ShowStyle) {
  // posix_spawn reports a failed exec only on some C libraries: decide before spawning.
  if (!IsExecutableFile(program)) return std::nullopt;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = -1;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    return std::nullopt;
  auto impl = std::make_unique<Impl>();
  impl->pid = pid;
  impl->pidfd = OpenPidFd(pid);
  return ChildProcess(std::move(impl));
}

ChildProcess::ChildProcess(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

int ChildProcess::WaitPumpingEvents() {
  if (!impl_) return -1;
  for (;;) {
    PumpEvents();
    if (!impl_) return -1;  // a handler took the process away
    if (impl_->Reap(WNOHANG)) break;
    impl_->WaitAWhile();
  }
  return impl_->exitCode;
}

bool ChildProcess::HasEnded() { return !impl_ || impl_->Reap(WNOHANG); }

}  // namespace platform
