// Memory figures from /proc/meminfo and the cleaner's block as an anonymous private mapping.
#include "platform/posix/memory.h"

#include <limits>

#include <sys/mman.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include "platform/posix/proc_files.h"

namespace platform {

namespace {

MemoryStatus StatusFromSysinfo() {
  struct sysinfo info {};
  if (::sysinfo(&info) != 0) return {};  // zeros: callers treat that as unknown
  const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
  const std::uint64_t free = info.freeram * unit;
  return MemoryStatus{info.totalram * unit, free, free + info.freeswap * unit};
}

}  // namespace

namespace posix {

MemoryStatus SystemMemoryStatus() {
  // MemAvailable, not MemFree: the page cache the kernel gives up at once counts as free, as
  // the standby list does on Windows.
  const MemInfo info = ReadMemInfo();
  if (!info.total || !info.available) return StatusFromSysinfo();
  const std::uint64_t swapFree = info.swapFree.value_or(0);
  return MemoryStatus{*info.total, *info.available, *info.available + swapFree};
}

MemoryDetail SystemMemoryDetail() {
  MemoryDetail detail;
  detail.backing = MemoryDetail::Backing::Swap;
  const MemInfo info = ReadMemInfo(true);
  // As free(1) counts buff/cache: what the kernel drops by itself, less shared memory, which
  // it cannot drop.
  if (info.buffers && info.cached && info.sReclaimable && info.shmem) {
    const std::uint64_t cache = *info.buffers + *info.cached + *info.sReclaimable;
    detail.cacheBytes = cache > *info.shmem ? cache - *info.shmem : 0;
  }
  // A zram device that is swap is counted here as any other.
  if (info.swapTotal && info.swapFree) {
    detail.backingTotal = info.swapTotal;
    detail.backingAvail = info.swapFree;
  }
  // Kernels without pressure stall information, or with it switched off, have no file.
  if (const auto pressure = ReadProcFile("/proc/pressure/memory"))
    detail.pressurePercent = ParsePressureSome10(*pressure);
  return detail;
}

std::optional<std::uint64_t> SystemBytesReadBack() {
  const auto text = ReadProcFile("/proc/vmstat");
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (!text || pageSize <= 0) return std::nullopt;
  const auto pages = ParseVmstatReadBackPages(*text);
  if (!pages) return std::nullopt;
  return *pages * static_cast<std::uint64_t>(pageSize);
}

void* MapBlock(std::uint64_t bytes) {
  if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max()) return nullptr;
  void* data = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return data == MAP_FAILED ? nullptr : data;
}

void UnmapBlock(void* data, std::uint64_t bytes) {
  if (data) ::munmap(data, static_cast<std::size_t>(bytes));
}

}  // namespace posix

void MemoryBlock::DecommitRange(std::uint64_t offset, std::uint64_t length) {
  // The pages go now, on the caller's thread; the munmap of Decommit then only drops the range.
  if (data_ && length != 0 && offset < size_ && length <= size_ - offset)
    ::madvise(static_cast<char*>(data_) + offset, static_cast<std::size_t>(length),
              MADV_DONTNEED);
}

}  // namespace platform
