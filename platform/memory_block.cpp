// The cleaner's block apart from the system's calls: ownership moves and the zero fill, the
// same on every backend (each gives only Commit, DecommitRange and Decommit); and the sizes
// a cleaning takes.
#include <cstring>
#include <utility>

#include "platform/memory.h"

namespace platform {

std::uint64_t CleanBytes(std::int32_t sizeMiB) {
  if (sizeMiB == 0) sizeMiB = 32;
  if (sizeMiB < 0) return 0;
  return static_cast<std::uint64_t>(sizeMiB) << 20;
}

bool SystemCanSupply(std::uint64_t bytes, const MemoryStatus& status) {
  const std::uint64_t margin = status.totalPhys / 20;
  if (status.availCommit <= margin) return false;
  return bytes <= status.availCommit - margin;
}

MemoryBlock::MemoryBlock(MemoryBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept {
  if (this != &other) {
    Decommit();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MemoryBlock::~MemoryBlock() { Decommit(); }

void MemoryBlock::FillZero() {
  if (data_) std::memset(data_, 0, static_cast<std::size_t>(size_));
}

void MemoryBlock::FillZero(std::uint64_t offset, std::uint64_t length) {
  // No system offers a commit that faults the pages in faster than writing them here (a
  // populating commit was measured slower than the fill's threads): writing is what makes
  // the system back each page.
  if (data_ && offset < size_ && length <= size_ - offset)
    std::memset(static_cast<char*>(data_) + offset, 0, static_cast<std::size_t>(length));
}

}  // namespace platform
