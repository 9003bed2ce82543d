// Memory figures from /proc/meminfo and the cleaner's block as an anonymous private mapping.
#include "platform/posix/memory.h"

#include <limits>

#include <sys/mman.h>
#include <sys/sysinfo.h>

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
