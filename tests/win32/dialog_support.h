// The dialog window the Win32 dialog-control tests make their controls on, and the helpers
// they read and drive the system's controls with.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace win32test {

// Reads and drives controls through plain Win32 calls, on a window the fixture makes anew for each
// test. Keys are posted to the thread's queue while Shift is set in its keyboard table, so a test
// has to pump before it looks at the result.
inline DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)); }

inline std::string TextOf(HWND hwnd) {
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  return platform::win32::Narrow(text);
}

inline void PostKey(HWND target, WORD key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  // Bit 30 says the key was down before, bit 31 that it is now going up.
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

inline void HoldShift(bool down) {
  // Posted key messages leave this table as it is, so Shift must be written here for Tab to count
  // as Shift+Tab.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

class Dialog : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<platform::Window>(platform::WindowOptions{"設定", true, true});
    parent = platform::win32::NativeHandle(*window);
    ASSERT_NE(parent, nullptr) << "no window: is DISPLAY set?";
    window->Resize(400, 300);
    window->Move(40, 40);
  }
  void TearDown() override { HoldShift(false); }
  std::unique_ptr<platform::Window> window;
  HWND parent = nullptr;
};

}  // namespace win32test
