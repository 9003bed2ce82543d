// Helpers of the Win32 tests: pumping events with a deadline, scratch folders, file bytes.
#pragma once
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/events.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"

namespace win32test {

// Dispatches events until the condition holds or the time is up; true when it held.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    platform::PumpEvents();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

inline void PumpFor(int milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

inline std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(platform::win32::Widen(utf8));
}

// A fresh folder under the temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, base);
    static int serial = 0;
    const std::wstring name = L"tavik-win32-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(GetTickCount()) + L"-" + std::to_wstring(++serial);
    path_ = std::filesystem::path(base) / name;
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // The folder, or a name inside it, in UTF-8.
  std::string Path() const { return platform::win32::Narrow(path_.wstring()); }
  std::string Child(const std::string& name) const {
    return platform::win32::Narrow((path_ / platform::win32::Widen(name)).wstring());
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(PathOf(path), std::ios::binary);
  out << bytes;
}

inline BOOL CALLBACK CountWindow(HWND, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  return TRUE;
}

inline BOOL CALLBACK CountWindowAndChildren(HWND hwnd, LPARAM count) {
  ++*reinterpret_cast<long*>(count);
  EnumChildWindows(hwnd, CountWindow, count);
  return TRUE;
}

// The thread's windows now, their children (controls, drop-down lists) included.
inline long ThreadWindows() {
  long count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWindowAndChildren,
                    reinterpret_cast<LPARAM>(&count));
  return count;
}

// Test names from a table's name column.
struct NameOf {
  template <typename Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return info.param.name;
  }
};

// The child of the window that the system hands the pointer at the point (client pixels):
// the first visible one there in the stacking order that does not pass it on (HTTRANSPARENT),
// as WindowFromPoint finds it, whatever other windows lie over the window on the screen.
inline HWND PointerTarget(HWND parent, POINT client) {
  POINT at = client;
  ClientToScreen(parent, &at);
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT place{};
    GetWindowRect(child, &place);
    if (!IsWindowVisible(child) || !PtInRect(&place, at)) continue;
    if (SendMessageW(child, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) != HTTRANSPARENT) return child;
  }
  return parent;
}

}  // namespace win32test
