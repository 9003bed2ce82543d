// The system's memory figures and the cleaner's block on a POSIX system, for the backends
// there; a backend's own MemoryBlock::Commit and Decommit map and unmap through these.
#pragma once
#include <cstdint>

#include "platform/memory.h"

namespace platform::posix {

// /proc/meminfo, else sysinfo(2) without /proc; zeros (unknown) when neither answers.
MemoryStatus SystemMemoryStatus();
// The cache and swap of /proc/meminfo and the pressure of /proc/pressure/memory.
MemoryDetail SystemMemoryDetail();
// Major faults and pages swapped in of /proc/vmstat, times the page size.
std::optional<std::uint64_t> SystemBytesReadBack();

// An anonymous private mapping, readable and writable; null when the system gives none.
void* MapBlock(std::uint64_t bytes);
void UnmapBlock(void* data, std::uint64_t bytes);

}  // namespace platform::posix
