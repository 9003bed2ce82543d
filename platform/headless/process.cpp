// Child processes as on any POSIX system (platform/posix/child_process.cpp), waited on with
// a pidfd (or a short poll) between rounds of queued events.
#include "platform/process.h"

#include <chrono>
#include <thread>

#include <poll.h>
#include <unistd.h>

#include "platform/events.h"
#include "platform/posix/child_process.h"

namespace platform {

struct ChildProcess::Impl : posix::ChildRecord {
  int pidfd;

  explicit Impl(pid_t child) : ChildRecord(child), pidfd(posix::OpenPidFd(child)) {}
  ~Impl() {
    if (!ended) Reap();  // a child still running is left to run, never killed
    if (pidfd >= 0) ::close(pidfd);
  }

  // True once the child has been reaped (now or before).
  bool Reap() {
    if (ended) return true;
    const std::optional<int> code = posix::ReapIfEnded(pid);
    if (!code) return false;
    ended = true;
    exitCode = *code;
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

ChildProcess::Impl* posix::Watch(pid_t pid) { return new ChildProcess::Impl(pid); }

void ChildProcess::Release::operator()(Impl* impl) const { delete impl; }

int ChildProcess::WaitPumpingEvents() {
  if (!impl_) return -1;
  for (;;) {
    PumpEvents();
    if (!impl_) return -1;  // a handler took the process away
    if (impl_->Reap()) break;
    impl_->WaitAWhile();
  }
  return impl_->exitCode;
}

bool ChildProcess::HasEnded() { return !impl_ || impl_->Reap(); }

}  // namespace platform
