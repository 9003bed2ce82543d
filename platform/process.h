// Starting another program and waiting for it while the user interface stays alive.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ShowStyle {
  Normal,
  NormalNoActivate,  // shown in its normal size, the keyboard focus stays where it is
};

// A started program. Move-only; its handle (not inheritable) is released when it goes.
class ChildProcess {
 public:
  // Starts the program with the arguments, each delivered to it intact (quoted as the system
  // needs, so blanks in a path or argument cannot split it or name another program).
  // Empty when the program cannot be started.
  static std::optional<ChildProcess> Start(const std::string& program,
                                           const std::vector<std::string>& args,
                                           ShowStyle style);

  ChildProcess(ChildProcess&&) noexcept = default;
  ChildProcess& operator=(ChildProcess&&) noexcept = default;
  ~ChildProcess() = default;

  // Waits until the process has ended, whatever its exit code, dispatching window events
  // meanwhile (a handler may start and wait for another process inside). Sleeps between
  // events; returns the exit code, or -1 when it cannot be read.
  int WaitPumpingEvents();

  bool HasEnded();

  struct Impl;

 private:
  // The backend's record of the child is complete only there, and so is its release.
  struct Release {
    void operator()(Impl* impl) const;
  };
  explicit ChildProcess(Impl* impl) : impl_(impl) {}
  std::unique_ptr<Impl, Release> impl_;
};

}  // namespace platform
