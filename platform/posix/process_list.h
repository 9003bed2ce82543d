// The processes of /proc with their resident sets, for the backends on Linux.
#pragma once
#include <vector>

#include "platform/process_list.h"

namespace platform::posix {

std::vector<ProcessMemory> ProcessesOfProc();

}  // namespace platform::posix
