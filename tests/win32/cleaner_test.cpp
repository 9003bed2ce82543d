// The cleaner on the real window system: its notice is up while the fill runs and gone at the
// end, and it holds the memory it is asked for, in a 32-bit process too.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "cleaner/cleaner.h"
#include "cleaner/frm_title.h"
#include "platform/win32/wide.h"
#include "support.h"

#include <psapi.h>  // after windows.h

namespace {

constexpr std::uint64_t kMiB = 1u << 20;

// This thread's notice window: a cleaner of another test may show its own meanwhile.
BOOL CALLBACK MatchNotice(HWND hwnd, LPARAM found) {
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  if (platform::win32::Narrow(title) != sorbela::kNoticeText) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

HWND NoticeWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), MatchNotice, reinterpret_cast<LPARAM>(&found));
  return found;
}

bool NoticeOnScreen() {
  const HWND notice = NoticeWindow();
  return notice && IsWindowVisible(notice);
}

TEST(Cleaner, TheNoticeIsOnTheScreenWhileTheFillRunsAndGoneAfterTheEnd) {
  ASSERT_EQ(NoticeWindow(), nullptr);
  std::mutex mutex;
  std::condition_variable shown;
  bool noticeShown = false;
  int sharesThatSawIt = 0, sharesThatGaveUp = 0;
  bool visibleWhenShown = false, visibleWhenGivenBack = false;
  sorbela::CleanWatch watch;
  // Each share holds the fill open until the notice is up: a cleaner that made the notice
  // only after its fill would never let it.
  watch.onShareFilled = [&](unsigned) {
    std::unique_lock lock(mutex);
    if (shown.wait_for(lock, std::chrono::seconds(60), [&] { return noticeShown; }))
      ++sharesThatSawIt;
    else
      ++sharesThatGaveUp;
  };
  watch.onNoticeShown = [&] {
    visibleWhenShown = NoticeOnScreen();
    std::lock_guard lock(mutex);
    noticeShown = true;
    shown.notify_all();
  };
  watch.onGivenBack = [&] { visibleWhenGivenBack = NoticeOnScreen(); };
  const sorbela::CleanReport report = sorbela::RunCleanerProgram("-g 256", watch);
  EXPECT_EQ(report.committedBytes, 256 * kMiB);
  EXPECT_EQ(report.fillThreads, sorbela::FillThreadsFor(256 * kMiB));
  EXPECT_TRUE(visibleWhenShown);
  EXPECT_EQ(sharesThatGaveUp, 0);
  EXPECT_EQ(sharesThatSawIt, static_cast<int>(report.fillThreads));
  EXPECT_TRUE(visibleWhenGivenBack);
  EXPECT_EQ(NoticeWindow(), nullptr);
}

// 3000 MiB is more than a 32-bit process finds in one piece, and more than it could hold at
// all without a large address space.
TEST(Cleaner, HoldsThreeThousandMiBAtOnce) {
  constexpr std::uint64_t kAsked = 3000 * kMiB;
  if (!platform::SystemCanSupply(kAsked, platform::GetMemoryStatus()))
    GTEST_SKIP() << "this machine cannot back 3000 MiB now";
  const sorbela::CleanReport report = sorbela::RunCleanerProgram("-g 3000");
  EXPECT_EQ(report.committedBytes, kAsked);
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  ASSERT_TRUE(K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)));
  // Every page was written, all of them held at once.
  EXPECT_GE(static_cast<std::uint64_t>(counters.PeakWorkingSetSize), 2560 * kMiB);
  EXPECT_EQ(NoticeWindow(), nullptr);
}

}  // namespace
