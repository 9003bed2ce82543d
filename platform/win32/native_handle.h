// The HWND behind a window or control, for Win32 code that calls the system with it (the
// pop-up menu, the Win32 tests), and the pixels of a window's drawing image.
#pragma once
#include <cstdint>

#include "platform/controls.h"
#include "platform/types.h"
#include "platform/window.h"
#include "platform/win32/win.h"

namespace platform::win32 {

// Null when the system could not make it.
HWND NativeHandle(const Window& window);
HWND NativeHandle(const Label& label);
HWND NativeHandle(const Button& button);
HWND NativeHandle(const ProgramIcon& icon);
HWND NativeHandle(const TextBox& box);
HWND NativeHandle(const CheckBox& box);
HWND NativeHandle(const ComboList& list);
HWND NativeHandle(const UpDown& spin);
HWND NativeHandle(const Frame& frame);
// One pixel of the window's drawing image (0x00BBGGRR); 0 outside it.
Color ImagePixel(const Window& window, int x, int y);
// One pixel of the picture a layered window was given last (premultiplied 0xAARRGGBB); 0
// outside it or when the window is not layered.
std::uint32_t LayeredPixel(const Window& window, int x, int y);
// How many pictures a layered window has been handed.
unsigned long LayeredHandOvers(const Window& window);
// For the tests of the fallback: every UpdateLayeredWindow fails while this is set.
void FailLayeredUpdates(bool fail);

}  // namespace platform::win32
