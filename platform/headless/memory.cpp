// The memory figures and the cleaner's block of the system itself (platform/posix/memory.cpp),
// unless a test scripts the figures or an address space to commit in.
#include "platform/memory.h"

#include <algorithm>

#include "platform/headless/system.h"
#include "platform/posix/memory.h"

namespace platform {

// Memory queries are answered from the scripted system, and only the overall status falls back to
// the host's real figures when nothing is scripted. Blocks are really mapped either way, but while
// an address space is scripted, Commit charges each block to a running total and Decommit credits
// it back.
MemoryStatus GetMemoryStatus() {
  const auto& scripted = headless::detail::TheSystem().memory;
  if (scripted) return *scripted;
  return posix::SystemMemoryStatus();
}

MemoryDetail GetMemoryDetail() { return headless::detail::TheSystem().memoryDetail; }

std::optional<std::uint64_t> BytesReadBack() { return headless::detail::TheSystem().readBack; }

void PutFirstInLineForOutOfMemory() {}

void headless::SetMemoryDetail(const MemoryDetail& detail) {
  headless::detail::TheSystem().memoryDetail = detail;
}

void headless::SetBytesReadBack(std::optional<std::uint64_t> bytes) {
  headless::detail::TheSystem().readBack = bytes;
}

void headless::SetAddressSpace(std::optional<headless::AddressSpace> space) {
  headless::detail::TheSystem().addressSpace = space;
  // The count starts again with each call, so blocks committed earlier are not charged to the new
  // space.
  headless::detail::TheSystem().addressSpaceUsed = 0;
}

MemoryBlock MemoryBlock::Commit(std::uint64_t bytes) {
  MemoryBlock block;
  auto& system = headless::detail::TheSystem();
  if (const auto& space = system.addressSpace) {
    // Comparing with what remains avoids a sum that could overflow. With largestBlock 100 and
    // totalBytes 150, a block of 100 fits; a second of 60 comes back empty, as 50 remain.
    if (bytes > space->largestBlock || bytes > space->totalBytes - system.addressSpaceUsed)
      return block;
  }
  block.data_ = posix::MapBlock(bytes);
  if (!block.data_) return block;
  block.size_ = bytes;
  // Charged only once the mapping has succeeded, so a failed commit uses up nothing.
  if (system.addressSpace) system.addressSpaceUsed += bytes;
  return block;
}

void MemoryBlock::Decommit() {
  if (!data_) return;
  posix::UnmapBlock(data_, size_);
  auto& system = headless::detail::TheSystem();
  // A block committed before the space was set was never charged, so the credit is capped to keep
  // the unsigned count from wrapping below zero.
  if (system.addressSpace) system.addressSpaceUsed -= std::min(system.addressSpaceUsed, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
