// The memory figures and the cleaner's block of the system itself (platform/posix/memory.cpp),
// and the cleaner's mark for the out-of-memory killer.
#include "platform/memory.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/memory.h"

namespace platform {

MemoryStatus GetMemoryStatus() { return posix::SystemMemoryStatus(); }
MemoryDetail GetMemoryDetail() { return posix::SystemMemoryDetail(); }
std::optional<std::uint64_t> BytesReadBack() { return posix::SystemBytesReadBack(); }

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
  block.data_ = posix::MapBlock(bytes);
  if (block.data_) block.size_ = bytes;
  return block;
}

void MemoryBlock::Decommit() {
  if (!data_) return;
  posix::UnmapBlock(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
