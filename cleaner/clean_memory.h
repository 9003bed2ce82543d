// The memory one cleaning holds: one block where the address space has room for it, else
// several smaller ones, together as much of the asked size as the process can hold.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/memory.h"

namespace sorbela {

inline constexpr std::uint64_t kPieceUnit = std::uint64_t{1} << 20;

class CleanMemory {
 public:
  // Commits the bytes (a multiple of 1 MiB) in one block, or where none that large can be
  // had, in the largest pieces the address space still has room for, down to 1 MiB.
  static CleanMemory Commit(std::uint64_t bytes);

  CleanMemory() = default;
  CleanMemory(CleanMemory&&) noexcept = default;
  CleanMemory& operator=(CleanMemory&&) noexcept = default;

  explicit operator bool() const { return size_ != 0; }
  std::uint64_t size() const { return size_; }
  std::size_t blockCount() const { return blocks_.size(); }

  // Share `share` of `shares` near-equal parts of the whole, each a run of 64 KiB units:
  // the pieces of the blocks it covers, as (block, offset in it, length).
  void ForEachPieceOf(unsigned share, unsigned shares,
                      const std::function<void(platform::MemoryBlock&, std::uint64_t offset,
                                               std::uint64_t length)>& piece);

  // Gives every block back; empty afterwards.
  void Release();

 private:
  std::vector<platform::MemoryBlock> blocks_;
  std::uint64_t size_ = 0;
};

}  // namespace sorbela
