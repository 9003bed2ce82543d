// Processes as a test scripts them, or as Linux reports them (platform/posix/process_list.cpp).
#include "platform/process_list.h"

#include "platform/headless/headless.h"
#include "platform/headless/system.h"
#include "platform/posix/process_list.h"

namespace platform {

std::vector<ProcessMemory> ListProcesses() {
  headless::detail::System& system = headless::detail::TheSystem();
  ++system.processListings;
  if (system.processes) return *system.processes;
  return posix::ProcessesOfProc();
}

namespace headless {

void SetProcessList(std::optional<std::vector<ProcessMemory>> processes) {
  detail::TheSystem().processes = std::move(processes);
}

int ProcessListings() { return detail::TheSystem().processListings; }

}  // namespace headless

}  // namespace platform
