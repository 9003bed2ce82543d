// Memory figures from /proc/meminfo and the cleaner's block as an anonymous mapping.
#include "platform/memory.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <sys/mman.h>
#include <sys/sysinfo.h>

#include "platform/headless/system.h"

namespace platform {

namespace {

// Reports how much memory the machine has and hands out blocks of it. The figures come from a
// scripted status if one is set, then from /proc/meminfo, and last from sysinfo. Blocks are
// private anonymous mappings; while an address space is scripted, committing a block checks and
// raises a shared count of used bytes, and decommitting lowers it.
std::optional<MemoryStatus> StatusFromProcMeminfo() {
  std::ifstream in("/proc/meminfo");
  if (!in) return std::nullopt;
  std::uint64_t total = 0, available = 0, swapFree = 0;
  bool haveTotal = false, haveAvailable = false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t kib = 0;
    // The unit after the number is not read and KiB is assumed: "MemTotal: 2048 kB" gives 2048 *
    // 1024 = 2097152 bytes.
    if (!(fields >> name >> kib)) continue;
    if (name == "MemTotal:") total = kib * 1024, haveTotal = true;
    else if (name == "MemAvailable:") available = kib * 1024, haveAvailable = true;
    else if (name == "SwapFree:") swapFree = kib * 1024;
  }
  // A missing SwapFree counts as 0, but without both of these figures the caller turns to sysinfo.
  if (!haveTotal || !haveAvailable) return std::nullopt;
  return MemoryStatus{total, available, available + swapFree};
}

MemoryStatus StatusFromSysinfo() {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return {};
  // sysinfo counts in units of mem_unit bytes; a unit of 0 is taken as single bytes.
  const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
  const std::uint64_t free = info.freeram * unit;
  return MemoryStatus{info.totalram * unit, free, free + info.freeswap * unit};
}

}  // namespace

MemoryStatus GetMemoryStatus() {
  const auto& scripted = headless::detail::TheSystem().memory;
  if (scripted) return *scripted;
  if (const auto status = StatusFromProcMeminfo()) return *status;
  return StatusFromSysinfo();
}

void PutFirstInLineForOutOfMemory() {}

void headless::SetAddressSpace(std::optional<headless::AddressSpace> space) {
  headless::detail::TheSystem().addressSpace = space;
  headless::detail::TheSystem().addressSpaceUsed = 0;
}

MemoryBlock MemoryBlock::Commit(std::uint64_t bytes) {
  MemoryBlock block;
  if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max()) return block;
  auto& system = headless::detail::TheSystem();
  if (const auto& space = system.addressSpace) {
    // With 100 bytes in total, 60 used and a largest block of 50, a request for 45 fails because
    // only 40 are left.
    if (bytes > space->largestBlock || bytes > space->totalBytes - system.addressSpaceUsed)
      return block;
  }
  void* data = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) return block;
  block.data_ = data;
  block.size_ = bytes;
  if (system.addressSpace) system.addressSpaceUsed += bytes;
  return block;
}

void MemoryBlock::DecommitRange(std::uint64_t offset, std::uint64_t length) {
  // The pages go now, on the caller's thread; munmap later only drops the empty range.
  if (data_ && length != 0 && offset < size_ && length <= size_ - offset)
    ::madvise(static_cast<char*>(data_) + offset, static_cast<std::size_t>(length),
              MADV_DONTNEED);
}

void MemoryBlock::Decommit() {
  if (!data_) return;
  ::madvise(data_, static_cast<std::size_t>(size_), MADV_DONTNEED);
  ::munmap(data_, static_cast<std::size_t>(size_));
  auto& system = headless::detail::TheSystem();
  // A block committed before the space was set is not in the count, so the subtraction stops at 0
  // instead of wrapping round.
  if (system.addressSpace) system.addressSpaceUsed -= std::min(system.addressSpaceUsed, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
