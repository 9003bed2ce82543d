// The memory status and the cleaner's block: committed uncached, zero-filled, given back.
#include "platform/memory.h"

#include <limits>

#include "platform/win32/handle.h"
#include "platform/win32/win.h"

#include <psapi.h>

namespace platform {

MemoryStatus GetMemoryStatus() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  MemoryStatus result;
  if (!GlobalMemoryStatusEx(&status)) return result;  // zeros: callers treat that as unknown
  result.totalPhys = status.ullTotalPhys;
  result.availPhys = status.ullAvailPhys;
  result.availCommit = status.ullAvailPageFile;
  return result;
}

MemoryDetail GetMemoryDetail() {
  MemoryDetail detail;
  detail.backing = MemoryDetail::Backing::Commit;
  PERFORMANCE_INFORMATION performance{};
  performance.cb = sizeof performance;
  // kernel32's own export: psapi.dll stays out of the imports.
  if (K32GetPerformanceInfo(&performance, sizeof performance))
    detail.cacheBytes = static_cast<std::uint64_t>(performance.SystemCache) *
                        static_cast<std::uint64_t>(performance.PageSize);
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  if (GlobalMemoryStatusEx(&status)) {
    detail.backingTotal = status.ullTotalPageFile;
    detail.backingAvail = status.ullAvailPageFile;
  }
  // Made once and kept: the system signals it for as long as memory runs low.
  static const win32::UniqueHandle lowMemory(
      CreateMemoryResourceNotification(LowMemoryResourceNotification));
  BOOL signalled = FALSE;
  if (lowMemory && QueryMemoryResourceNotification(lowMemory.get(), &signalled))
    detail.lowMemory = signalled != FALSE;
  return detail;
}

std::optional<std::uint64_t> BytesReadBack() { return std::nullopt; }

void PutFirstInLineForOutOfMemory() {}

MemoryBlock MemoryBlock::Commit(std::uint64_t bytes) {
  MemoryBlock block;
  if (bytes == 0 || bytes > std::numeric_limits<SIZE_T>::max()) return block;
  void* data = VirtualAlloc(nullptr, static_cast<SIZE_T>(bytes), MEM_COMMIT | MEM_RESERVE,
                            PAGE_NOCACHE | PAGE_READWRITE);
  if (!data) return block;
  block.data_ = data;
  block.size_ = bytes;
  return block;
}

void MemoryBlock::DecommitRange(std::uint64_t offset, std::uint64_t length) {
  if (data_ && length != 0 && offset < size_ && length <= size_ - offset)
    VirtualFree(static_cast<char*>(data_) + offset, static_cast<SIZE_T>(length), MEM_DECOMMIT);
}

void MemoryBlock::Decommit() {
  if (!data_) return;
  VirtualFree(data_, 0, MEM_DECOMMIT);
  // An empty block holds no address range either: the reservation goes with the pages.
  VirtualFree(data_, 0, MEM_RELEASE);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace platform
