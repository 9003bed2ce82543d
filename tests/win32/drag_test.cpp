// Dragging a window by the system's move loop, with input as the mouse would give it.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "platform/window.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace {

void SendMouse(DWORD flags, int x, int y) {
  // Absolute coordinates run from 0 to 65535 across the primary screen.
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = static_cast<LONG>((x * 65536 + 32768) / GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = static_cast<LONG>((y * 65536 + 32768) / GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &input, sizeof(input));
}

TEST(SystemMove, WindowFollowsThePointerUntilTheButtonIsReleased) {
  // Real input moves the one pointer every program on the display shares, and the move loop
  // grabs it: beside other tests on that display it can neither work nor let them work.
  if (!std::getenv("TAVIK_INPUT_TESTS"))
    GTEST_SKIP() << "set TAVIK_INPUT_TESTS=1 and run alone on its display";
  platform::Window window({"drag test", false, false});
  ASSERT_NE(platform::win32::NativeHandle(window), nullptr) << "no window: is DISPLAY set?";
  // Top-most, and away from where other tests put their windows: the press must hit it.
  window.Resize(80, 80);
  window.Move(600, 500);
  window.SetTopMost(true);
  window.Show();
  std::atomic<bool> moveReturned{false};
  int presses = 0;
  window.onMouseDown = [&](platform::MouseButton button, int, int) {
    if (button != platform::MouseButton::Left) return;
    ++presses;
    window.BeginSystemMove();
    moveReturned = true;
  };
  win32test::PumpFor(200);
  // The user: press on the window, move by (+150, +60) in steps, release.
  std::thread user([] {
    SendMouse(MOUSEEVENTF_MOVE, 640, 540);
    Sleep(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, 640, 540);
    Sleep(200);
    for (int step = 1; step <= 10; ++step) {
      SendMouse(MOUSEEVENTF_MOVE, 640 + step * 15, 540 + step * 6);
      Sleep(30);
    }
    Sleep(100);
    SendMouse(MOUSEEVENTF_LEFTUP, 790, 600);
  });
  const bool returned = win32test::PumpUntil([&] { return moveReturned.load(); }, 8000);
  user.join();
  ASSERT_TRUE(returned) << "the move loop did not return; presses: " << presses;
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(window.Bounds(), (platform::Rect{750, 560, 830, 640}));
}

}  // namespace
