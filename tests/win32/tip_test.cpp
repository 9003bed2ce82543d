// The tip's native window: top-most, never active, transparent to the mouse, its text the
// window's own. Needs a display (Xvfb under Wine).
#include <gtest/gtest.h>

#include <string>

#include "platform/tip_window.h"
#include "platform/win32/wide.h"
#include "support.h"

namespace {

// This thread's tip: a test running beside this one in another process may show its own.
BOOL CALLBACK MatchTip(HWND hwnd, LPARAM found) {
  wchar_t className[32] = {};
  GetClassNameW(hwnd, className, 32);
  if (std::wstring(className) != L"TavikTip") return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

HWND TipHandle() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), MatchTip, reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST(Tip, IsTopMostNeverActiveAndLetsTheMouseThrough) {
  platform::TipWindow tip;
  tip.SetText("使用中 1 / 2 MB (50%)\nメモ帳.exe\t3 MB");
  const HWND hwnd = TipHandle();
  ASSERT_NE(hwnd, nullptr) << "no window: is DISPLAY set?";
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  EXPECT_NE(exStyle & WS_EX_TOPMOST, 0u);
  EXPECT_NE(exStyle & WS_EX_NOACTIVATE, 0u);
  EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0u);
  EXPECT_EQ(SendMessageW(hwnd, WM_NCHITTEST, 0, 0), HTTRANSPARENT);

  const HWND before = GetForegroundWindow();
  tip.Show();
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_EQ(GetForegroundWindow(), before);
  EXPECT_NE(GetForegroundWindow(), hwnd);
}

TEST(Tip, ItsTextIsTheWindowsTextInUtf16) {
  platform::TipWindow tip;
  tip.SetText("前回のｸﾘｰﾆﾝｸﾞ +1,234 MB (09:05)\nメモ帳.exe\t3 MB");
  wchar_t text[128] = {};
  ASSERT_GT(SendMessageW(TipHandle(), WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text)), 0);
  EXPECT_EQ(std::wstring(text), L"前回のｸﾘｰﾆﾝｸﾞ +1,234 MB (09:05)\nメモ帳.exe\t3 MB");
}

TEST(Tip, AWiderColumnMakesAWiderTip) {
  platform::TipWindow tip;
  tip.SetText("a\t1 MB");
  const int narrow = tip.Bounds().Width();
  tip.SetText("a\t1,234,567 MB");
  EXPECT_GT(tip.Bounds().Width(), narrow);
}

}  // namespace
