// Starting and reaping a child process on a POSIX system, for the backends' ChildProcess;
// how a backend waits (its own loop, or a poll between rounds of events) stays its own.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/process.h"

namespace platform::posix {

// What both POSIX backends keep of a child: its pid and, once it is reaped, its exit code.
struct ChildRecord {
  explicit ChildRecord(pid_t child) : pid(child) {}
  ChildRecord(const ChildRecord&) = delete;
  ChildRecord& operator=(const ChildRecord&) = delete;

  pid_t pid;
  bool ended = false;
  int exitCode = -1;
};

// The backend's record of a child just spawned, with its way of watching for the end
// (ChildProcess::Start, the same on both POSIX backends, hands the pid over).
ChildProcess::Impl* Watch(pid_t pid);

// Starts the program at its own path (no search of PATH, no shell) with the arguments as its
// argument vector; the child keeps only the standard three descriptors of this process.
// None when the program cannot be started (a missing or non-executable file among them).
std::optional<pid_t> SpawnProgram(const std::string& program,
                                  const std::vector<std::string>& args);

// The exit code in a wait status; -1 for a child ended by a signal.
int ExitCodeOf(int status);

// Reaps the child if it has ended: its exit code (-1 when none can be read), or none while it
// runs. Never blocks.
std::optional<int> ReapIfEnded(pid_t pid);

// True once the child has ended; reaps nothing, so that whoever watches it still can.
bool HasExited(pid_t pid);

// A descriptor that turns readable when the child ends (close-on-exec); -1 where the kernel
// gives none.
int OpenPidFd(pid_t pid);

}  // namespace platform::posix
