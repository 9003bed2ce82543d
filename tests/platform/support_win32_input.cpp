// The Win32 backend's user: keys posted to the focused control's window as the system
// queues them, then dispatched by the program's own pump (the dialog manager sees them).
#include <windows.h>

#include "platform/events.h"
#include "platform/win32/native_handle.h"
#include "platform/win32/wide.h"
#include "user_input.h"

namespace platform_test {

namespace {

void PostKey(HWND target, WORD key) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  PostMessageW(target, WM_KEYDOWN, key, 1 | (scan << 16));
  PostMessageW(target, WM_KEYUP, key, 1 | (scan << 16) | (3u << 30));
}

void HoldShift(bool down) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

void Focus(platform::Window& window, HWND control) {
  window.Show();
  platform::PumpEvents();
  SetFocus(control);
}

}  // namespace

// Each UTF-16 unit as the WM_CHAR that TranslateMessage makes of a key (a pair for a
// character beyond the basic plane).
void TypeInto(platform::Window& window, platform::TextBox& box, const std::string& text) {
  const HWND hwnd = platform::win32::NativeHandle(box);
  Focus(window, hwnd);
  for (const wchar_t unit : platform::win32::Widen(text)) PostMessageW(hwnd, WM_CHAR, unit, 1);
  platform::PumpEvents();
}

void SpinBy(platform::Window& window, platform::UpDown& spin, int steps) {
  const HWND hwnd = platform::win32::NativeHandle(spin);
  Focus(window, hwnd);
  for (int press = 0; press < (steps < 0 ? -steps : steps); ++press)
    PostKey(hwnd, steps > 0 ? VK_UP : VK_DOWN);
  platform::PumpEvents();
}

void ChooseItem(platform::Window& window, platform::ComboList& list, int index) {
  const HWND hwnd = platform::win32::NativeHandle(list);
  Focus(window, hwnd);
  for (int guard = 0; list.Selected() != index && guard < list.Count() + 1; ++guard) {
    PostKey(hwnd, list.Selected() < index ? VK_DOWN : VK_UP);
    platform::PumpEvents();
  }
}

void Tick(platform::Window& window, platform::CheckBox& box) {
  const HWND hwnd = platform::win32::NativeHandle(box);
  Focus(window, hwnd);
  PostKey(hwnd, VK_SPACE);
  platform::PumpEvents();
}

void PressDialogKey(platform::Window& window, DialogKey key) {
  const HWND root = platform::win32::NativeHandle(window);
  HWND focus = GetFocus();
  if (!focus || GetAncestor(focus, GA_ROOT) != root) focus = root;
  HoldShift(key == DialogKey::ShiftTab);
  PostKey(focus, key == DialogKey::Enter    ? VK_RETURN
                 : key == DialogKey::Escape ? VK_ESCAPE
                 : key == DialogKey::Space  ? VK_SPACE
                                            : VK_TAB);
  platform::PumpEvents();
  HoldShift(false);
}

}  // namespace platform_test
