// Physical memory and the page file, and the one block the cleaner commits.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

struct MemoryStatus {
  std::uint64_t totalPhys = 0;      // bytes
  std::uint64_t availPhys = 0;      // bytes
  // Bytes the system can still commit and back, RAM included (Windows: the available page
  // file, which already counts free RAM; Linux: MemAvailable plus SwapFree).
  std::uint64_t availCommit = 0;
};

// The system's extended memory status (64-bit figures).
MemoryStatus GetMemoryStatus();

// What the system tells beside the memory in use; each figure none where it cannot be had.
struct MemoryDetail {
  // The cache that counts as available (Windows: the system cache; Linux: buffers, page
  // cache and reclaimable slabs, less shared memory).
  std::optional<std::uint64_t> cacheBytes;
  // Where memory goes when RAM is short: Windows commits against a limit (RAM and page
  // files), Linux swaps. Total and available bytes, each none where unknown; a swap total
  // of 0 means no swap.
  enum class Backing { Commit, Swap };
  Backing backing = Backing::Commit;
  std::optional<std::uint64_t> backingTotal, backingAvail;
  // The share of the last 10 s in which some task stalled for memory, in percent (Linux).
  std::optional<double> pressurePercent;
  // The system signals that memory runs low (Windows).
  bool lowMemory = false;
  friend bool operator==(const MemoryDetail&, const MemoryDetail&) = default;
};
MemoryDetail GetMemoryDetail();

// Bytes read back into memory since the system started: major faults and pages swapped in,
// each times the page size (Linux). None where the system does not count them.
std::optional<std::uint64_t> BytesReadBack();

// The cleaner's rules, which the meter follows too to tell a cleaning from a refusal. The
// block size for a size in MiB (0 stands for 32); 0 when the size names no valid block.
std::uint64_t CleanBytes(std::int32_t sizeMiB);
// Whether the system can back that many bytes and keep a margin of 5 % of its memory, so
// that the fill never makes it kill processes.
bool SystemCanSupply(std::uint64_t bytes, const MemoryStatus& status);

// Puts this process first in line should the system have to end one for want of memory, so
// that filling memory can never cost another program its life. Does nothing where the
// system keeps no such order (Windows) or stands in for one (headless).
void PutFirstInLineForOutOfMemory();

// A committed, readable and writable block, uncached where the system offers that. Move-only;
// decommitted and released when it goes.
class MemoryBlock {
 public:
  // Returns an empty block when the system cannot commit that many bytes.
  static MemoryBlock Commit(std::uint64_t bytes);

  MemoryBlock() = default;
  MemoryBlock(MemoryBlock&& other) noexcept;
  MemoryBlock& operator=(MemoryBlock&& other) noexcept;
  MemoryBlock(const MemoryBlock&) = delete;
  MemoryBlock& operator=(const MemoryBlock&) = delete;
  ~MemoryBlock();

  explicit operator bool() const { return data_ != nullptr; }
  void* data() const { return data_; }
  std::uint64_t size() const { return size_; }

  // Writes 0 into every byte in one pass, so that the system backs each page.
  void FillZero();
  // The same over a range of the block; ranges that do not overlap may be filled on several
  // threads at once.
  void FillZero(std::uint64_t offset, std::uint64_t length);
  // Gives the pages of the range back; they must not be touched again. The block keeps its
  // address range until Decommit. Ranges may be given back on several threads at once.
  void DecommitRange(std::uint64_t offset, std::uint64_t length);
  // Gives the pages back; the block is empty afterwards.
  void Decommit();

 private:
  void* data_ = nullptr;
  std::uint64_t size_ = 0;
};

}  // namespace platform
