// The cleaner's start and wait on GLib's main loop: its sources keep running meanwhile, and
// every end of the child, however it came, ends the wait and leaves nothing behind.
#include <gtest/gtest.h>

#include <glib.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

#include "platform/process.h"

namespace {

using platform::ChildProcess;
using platform::ShowStyle;

const std::string kChild = std::string(TAVIK_HELPER_DIR) + "/test_child";

// No child of this process is left unreaped.
bool NoChildLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(GtkWait, TheMainLoopsSourcesRunWhileItWaits) {
  int ticks = 0;
  const guint timer = g_timeout_add(
      10, [](gpointer count) -> gboolean { ++*static_cast<int*>(count); return G_SOURCE_CONTINUE; },
      &ticks);
  auto child = ChildProcess::Start(kChild, {"400", "0"}, ShowStyle::NormalNoActivate);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->WaitPumpingEvents(), 0);
  g_source_remove(timer);
  EXPECT_GE(ticks, 2) << "a timer of 10 ms over a wait of 400 ms";
}

TEST(GtkWait, AChildEndedBySignalEndsTheWait) {
  // The shell ends itself with SIGKILL: no exit code to report.
  auto child = ChildProcess::Start("/bin/sh", {"-c", "kill -KILL $$"}, ShowStyle::Normal);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->WaitPumpingEvents(), -1);
  EXPECT_TRUE(child->HasEnded());
  child.reset();
  EXPECT_TRUE(NoChildLeft());
}

TEST(GtkWait, AnEndedChildIsReapedOnce) {
  {
    auto child = ChildProcess::Start(kChild, {"0", "9"}, ShowStyle::Normal);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->WaitPumpingEvents(), 9);
    EXPECT_EQ(child->WaitPumpingEvents(), 9) << "asked again, the same answer";
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST(GtkWait, HasEndedPeeksWithoutTakingTheEndFromTheWait) {
  auto child = ChildProcess::Start(kChild, {"0", "6"}, ShowStyle::Normal);
  ASSERT_TRUE(child);
  while (!child->HasEnded()) g_usleep(1000);
  EXPECT_EQ(child->WaitPumpingEvents(), 6) << "the exit code is still there for the wait";
  child.reset();
  EXPECT_TRUE(NoChildLeft());
}

TEST(GtkWait, AChildDroppedAfterItEndedLeavesNoZombie) {
  {
    auto child = ChildProcess::Start(kChild, {"0", "0"}, ShowStyle::Normal);
    ASSERT_TRUE(child);
    while (!child->HasEnded()) g_usleep(1000);
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST(GtkWait, TheProgramIsNotLookedForOnThePath) {
  EXPECT_FALSE(ChildProcess::Start("sh", {"-c", "exit 0"}, ShowStyle::Normal));
  EXPECT_FALSE(ChildProcess::Start("test_child", {}, ShowStyle::Normal));
}

}  // namespace
