/*
 * Spreads numbered shares of work over threads while the caller pays for a single thread start.
 * The first thread starts the others, publishes them and any shares left without a thread under
 * the mutex, then runs share 0. Waiting begins by blocking until that publication, which is why
 * the two lists can then be read without the lock; leftover shares run before the joins.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <system_error>

namespace platform {

unsigned WorkerCount(unsigned most) {
  // 0 when the system does not say.
  const unsigned processors = std::thread::hardware_concurrency();
  // std::clamp needs its low bound not above its high one, so a `most` of 0 is raised to 1.
  return std::clamp(processors, 1u, std::max(most, 1u));
}

ParallelWork::ParallelWork(unsigned count, std::function<void(unsigned)> work)
    : work_(std::move(work)) {
  if (count == 0) {
    startsDone_ = true;
    return;
  }
  // A thread's start costs the starting thread about a millisecond under Wine: the caller
  // pays for one, and goes on while that one starts the rest.
  try {
    first_ = std::thread([this, count] {
      StartOthers(count);
      work_(0);
    });
  } catch (const std::system_error&) {
    for (unsigned share = 0; share < count; ++share) leftOver_.push_back(share);
    startsDone_ = true;
  }
}

void ParallelWork::StartOthers(unsigned count) {
  std::vector<std::thread> started;
  std::vector<unsigned> left;
  try {
    started.reserve(count - 1);
  } catch (const std::exception&) {
  }
  for (unsigned share = 1; share < count; ++share) {
    try {
      started.emplace_back([this, share] { work_(share); });
    } catch (const std::exception&) {
      left.push_back(share);
    }
  }
  std::lock_guard lock(mutex_);
  others_ = std::move(started);
  leftOver_ = std::move(left);
  startsDone_ = true;
  started_.notify_all();
}

void ParallelWork::AwaitStarts() {
  std::unique_lock lock(mutex_);
  started_.wait(lock, [this] { return startsDone_; });
}

bool ParallelWork::AllStarted() {
  AwaitStarts();
  return leftOver_.empty();
}

ParallelWork::~ParallelWork() { Wait(); }

void ParallelWork::Wait() {
  AwaitStarts();
  for (unsigned share : leftOver_) work_(share);
  leftOver_.clear();
  if (first_.joinable()) first_.join();
  for (std::thread& thread : others_)
    if (thread.joinable()) thread.join();
  others_.clear();
}

void RunInParallel(unsigned count, const std::function<void(unsigned)>& work) {
  if (count == 0) return;
  // Shares shift by one: with count 4 the threads run work(1) to work(3) and the caller work(0).
  ParallelWork others(count - 1, [&work](unsigned share) { work(share + 1); });
  work(0);
  others.Wait();
}

}  // namespace platform
