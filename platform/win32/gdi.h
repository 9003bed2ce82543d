// Owners of GDI objects and device contexts, and the guard that selects an object into a DC
// for a scope. Every creation and release is counted (see gdi_count.h).
#pragma once
#include <utility>

#include "platform/win32/gdi_count.h"
#include "platform/win32/win.h"

namespace platform::win32 {

void NoteGdiCreated();
void NoteGdiReleased();

// A pen, brush, font, bitmap or region: deleted when the owner goes.
template <typename H>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(H handle) { reset(handle); }
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() { reset(); }

  H get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  void reset(H handle = nullptr) {
    if (handle_) {
      DeleteObject(handle_);
      NoteGdiReleased();
    }
    handle_ = handle;
    if (handle_) NoteGdiCreated();
  }

  // For an object the system takes over (a window region): no longer ours, not deleted.
  H release() {
    if (handle_) NoteGdiReleased();
    return std::exchange(handle_, nullptr);
  }

 private:
  H handle_ = nullptr;
};

using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;
using Font = GdiObject<HFONT>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// A memory device context compatible with the screen.
class MemoryDc {
 public:
  MemoryDc();
  MemoryDc(MemoryDc&& other) noexcept : dc_(std::exchange(other.dc_, nullptr)) {}
  MemoryDc& operator=(MemoryDc&& other) noexcept;
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;
  ~MemoryDc();

  HDC get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  void reset();
  HDC dc_ = nullptr;
};

// The screen's device context, borrowed for a scope.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

// Selects an object into a DC and selects the previous one back when it goes, so that no
// owner ever deletes an object still selected.
class SelectGuard {
 public:
  SelectGuard(HDC dc, HGDIOBJ object)
      : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  SelectGuard(const SelectGuard&) = delete;
  SelectGuard& operator=(const SelectGuard&) = delete;
  ~SelectGuard() {
    if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
  }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

}  // namespace platform::win32
