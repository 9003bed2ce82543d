// Work shared out over threads: every share once, at once, while the caller goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/parallel.h"

namespace {

// A gate that shares wait at until it opens. The wait is bounded only so that a fault ends
// the test with a failure instead of hanging it: a share that gives up says so.
class Gate {
 public:
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  bool WaitOpen() {
    std::unique_lock lock(mutex_);
    return opened_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

TEST(WorkerCount, OnePerProcessorWithinOneAndTheMost) {
  const unsigned processors = std::max(std::thread::hardware_concurrency(), 1u);
  for (unsigned most : {1u, 2u, 8u, 1000u}) {
    const unsigned count = platform::WorkerCount(most);
    EXPECT_GE(count, 1u) << most;
    EXPECT_LE(count, most) << most;
    EXPECT_EQ(count, std::min(processors, most)) << most;
  }
  EXPECT_EQ(platform::WorkerCount(0), 1u);
}

TEST(ParallelWork, RunsEveryShareOnItsOwnThreadWhileTheCallerGoesOn) {
  constexpr unsigned kShares = 6;
  Gate callerWentOn;
  std::mutex mutex;
  std::vector<unsigned> ran;
  std::set<std::thread::id> threads;
  std::atomic<int> gaveUp{0};
  const std::thread::id caller = std::this_thread::get_id();
  {
    platform::ParallelWork work(kShares, [&](unsigned share) {
      // No share can end before the constructor has returned to the caller.
      if (!callerWentOn.WaitOpen()) ++gaveUp;
      std::lock_guard lock(mutex);
      ran.push_back(share);
      threads.insert(std::this_thread::get_id());
    });
    callerWentOn.Open();
    work.Wait();
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran.size(), kShares);
  }
  EXPECT_EQ(gaveUp, 0);
  std::sort(ran.begin(), ran.end());
  EXPECT_EQ(ran, (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(threads.size(), kShares);
  EXPECT_EQ(threads.count(caller), 0u);
}

TEST(ParallelWork, EveryThreadIsStartedWhileTheSharesStillRun) {
  constexpr unsigned kShares = 5;
  Gate release;
  std::atomic<int> begun{0};
  std::atomic<int> gaveUp{0};
  platform::ParallelWork work(kShares, [&](unsigned) {
    ++begun;
    if (!release.WaitOpen()) ++gaveUp;
  });
  // The first thread starts the others before its own share, which then holds it.
  EXPECT_TRUE(work.AllStarted());
  release.Open();
  work.Wait();
  EXPECT_EQ(begun, static_cast<int>(kShares));
  EXPECT_EQ(gaveUp, 0);
}

TEST(ParallelWork, TheDestructorWaitsForEveryShare) {
  std::atomic<int> done{0};
  {
    platform::ParallelWork work(4, [&](unsigned) {
      std::this_thread::yield();
      ++done;
    });
  }
  EXPECT_EQ(done, 4);
}

TEST(RunInParallel, AllSharesRunAtOnceTheCallerTakingTheFirst) {
  for (unsigned shares : {1u, 2u, 8u}) {
    std::mutex mutex;
    std::condition_variable arrived;
    unsigned waiting = 0;
    std::atomic<int> sawAll{0};
    std::thread::id firstOn;
    platform::RunInParallel(shares, [&](unsigned share) {
      if (share == 0) firstOn = std::this_thread::get_id();
      // Each share waits for all the others to have begun: only shares running at once pass.
      std::unique_lock lock(mutex);
      ++waiting;
      arrived.notify_all();
      if (arrived.wait_for(lock, std::chrono::seconds(60), [&] { return waiting == shares; }))
        ++sawAll;
    });
    EXPECT_EQ(sawAll, static_cast<int>(shares)) << shares;
    EXPECT_EQ(firstOn, std::this_thread::get_id()) << shares;
  }
  int calls = 0;
  platform::RunInParallel(0, [&](unsigned) { ++calls; });
  EXPECT_EQ(calls, 0);
}

}  // namespace
