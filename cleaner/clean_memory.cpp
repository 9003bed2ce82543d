#include "cleaner/clean_memory.h"

#include <algorithm>
#include <limits>

namespace sorbela {

namespace {

// Shares start on this boundary, so that no page is split between two threads.
constexpr std::uint64_t kShareUnit = std::uint64_t{64} << 10;

}  // namespace

CleanMemory CleanMemory::Commit(std::uint64_t bytes) {
  CleanMemory memory;
  bytes -= bytes % kPieceUnit;
  // A 32-bit process cannot ask for more than its address space in one call.
  std::uint64_t piece =
      std::min<std::uint64_t>(bytes, std::numeric_limits<std::size_t>::max() / kPieceUnit *
                                         kPieceUnit);
  while (memory.size_ < bytes && piece >= kPieceUnit) {
    const std::uint64_t take = std::min(piece, bytes - memory.size_);
    platform::MemoryBlock block = platform::MemoryBlock::Commit(take);
    if (block) {
      memory.size_ += block.size();
      memory.blocks_.push_back(std::move(block));
    } else {
      // No free range that large: the next tries are halves, on 1 MiB.
      piece = piece / 2 / kPieceUnit * kPieceUnit;
    }
  }
  return memory;
}

void CleanMemory::ForEachPieceOf(
    unsigned share, unsigned shares,
    const std::function<void(platform::MemoryBlock&, std::uint64_t, std::uint64_t)>& piece) {
  if (shares == 0 || share >= shares) return;
  const std::uint64_t units = (size_ + kShareUnit - 1) / kShareUnit;
  const std::uint64_t begin = std::min(size_, units * share / shares * kShareUnit);
  const std::uint64_t end = std::min(size_, units * (share + 1) / shares * kShareUnit);
  std::uint64_t blockStart = 0;
  for (platform::MemoryBlock& block : blocks_) {
    const std::uint64_t blockEnd = blockStart + block.size();
    const std::uint64_t from = std::max(begin, blockStart);
    const std::uint64_t to = std::min(end, blockEnd);
    if (from < to) piece(block, from - blockStart, to - from);
    blockStart = blockEnd;
  }
}

void CleanMemory::Release() {
  blocks_.clear();
  size_ = 0;
}

}  // namespace sorbela
