// The counts behind gdi_count.h, and the memory DC owner.
#include "platform/win32/gdi.h"

#include <atomic>

namespace platform::win32 {

namespace {
// Both counts only grow, and the live number is their difference: 5 created and 3 released leave
// 2.
std::atomic<long> created{0};
std::atomic<long> released{0};
}  // namespace

void NoteGdiCreated() { ++created; }
void NoteGdiReleased() { ++released; }

// The two loads are separate, so a count made on another thread between them can skew the result.
long LiveGdiObjects() { return created.load() - released.load(); }
long CreatedGdiObjects() { return created.load(); }

MemoryDc::MemoryDc() : dc_(CreateCompatibleDC(nullptr)) {
  if (dc_) NoteGdiCreated();
}

MemoryDc& MemoryDc::operator=(MemoryDc&& other) noexcept {
  if (this != &other) {
    reset();
    // The source is left null, so its own reset neither deletes the DC nor counts it again.
    dc_ = std::exchange(other.dc_, nullptr);
  }
  return *this;
}

MemoryDc::~MemoryDc() { reset(); }

void MemoryDc::reset() {
  if (!dc_) return;
  DeleteDC(dc_);
  NoteGdiReleased();
  dc_ = nullptr;
}

}  // namespace platform::win32
