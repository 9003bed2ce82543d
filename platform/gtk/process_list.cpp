// The processes of the system itself (platform/posix/process_list.cpp).
#include "platform/process_list.h"

#include "platform/posix/process_list.h"

namespace platform {

std::vector<ProcessMemory> ListProcesses() { return posix::ProcessesOfProc(); }

}  // namespace platform
