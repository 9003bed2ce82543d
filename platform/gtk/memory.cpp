// Memory figures from /proc/meminfo and the cleaner's block as an anonymous private mapping.
#include "platform/memory.h"

#include <limits>

#include <fcntl.h>
#include <unistd.h>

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

MemoryStatus GetMemoryStatus() {
  // MemAvailable, not MemFree: the page cache the kernel gives up at once counts as free, as
  // the standby list does on Windows.
  const posix::MemInfo info = posix::ReadMemInfo();
  if (!info.total || !info.available) return StatusFromSysinfo();
  const std::uint64_t swapFree = info.swapFree.value_or(0);
  return MemoryStatus{*info.total, *info.available, *info.available + swapFree};
}

void PutFirstInLineForOutOfMemory() {
  // Raising one's own score needs no privilege; 1000 is the top of the scale.
  const int fd = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;  // no such file (no /proc): nothing to mark
  static constexpr char kFirst[] = "1000";
  [[maybe_unused]] const ssize_t written = ::write(fd, kFirst, sizeof kFirst - 1);
  ::close(fd);
}

MemoryBlock MemoryBlock::Commit(std::uint64_t bytes) {
  MemoryBlock block;
  if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max()) return block;
  void* data = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (data == MAP_FAILED) return block;
  block.data_ = data;
  block.size_ = bytes;
  return block;
}

void MemoryBlock::DecommitRange(std::uint64_t offset, std::uint64_t length) {
  // The pages go now, on the caller's thread; the munmap of Decommit then only drops the range.
  if (data_ && length != 0 && offset < size_ && length <= size_ - offset)
    ::madvise(static_cast<char*>(data_) + offset, static_cast<std::size_t>(length),
              MADV_DONTNEED);
}

void MemoryBlock::Decommit() {
  if (!data_) return;
  ::munmap(data_, static_cast<std::size_t>(size_));
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
