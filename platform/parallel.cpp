#include "platform/parallel.h"

#include <algorithm>
#include <system_error>

namespace platform {

unsigned WorkerCount(unsigned most) {
  // 0 when the system does not say.
  const unsigned processors = std::thread::hardware_concurrency();
  return std::clamp(processors, 1u, std::max(most, 1u));
}

ParallelWork::ParallelWork(unsigned count, std::function<void(unsigned)> work)
    : work_(std::move(work)) {
  threads_.reserve(count);
  for (unsigned share = 0; share < count; ++share) {
    try {
      threads_.emplace_back([this, share] { work_(share); });
    } catch (const std::system_error&) {
      leftOver_.push_back(share);
    }
  }
}

ParallelWork::~ParallelWork() { Wait(); }

void ParallelWork::Wait() {
  for (unsigned share : leftOver_) work_(share);
  leftOver_.clear();
  for (std::thread& thread : threads_)
    if (thread.joinable()) thread.join();
  threads_.clear();
}

void RunInParallel(unsigned count, const std::function<void(unsigned)>& work) {
  if (count == 0) return;
  ParallelWork others(count - 1, [&work](unsigned share) { work(share + 1); });
  work(0);
  others.Wait();
}

}  // namespace platform
