// Work shared out over several threads of the process, while the calling thread goes on.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// How many threads a piece of work that scales with the processors is shared out to: one
// per processor, at least 1 and at most `most`.
unsigned WorkerCount(unsigned most);

// Runs work(0) ... work(count - 1) at once, each share on a thread of its own, and leaves the
// calling thread free meanwhile: the caller starts only the first thread, which starts the
// others before its own share. Wait (or the destructor) returns when every share is done.
// A share whose thread cannot be started runs on the calling thread inside Wait.
class ParallelWork {
 public:
  ParallelWork(unsigned count, std::function<void(unsigned share)> work);
  ~ParallelWork();
  ParallelWork(const ParallelWork&) = delete;
  ParallelWork& operator=(const ParallelWork&) = delete;

  void Wait();
  // False when some share's thread could not be started: that share waits for Wait. Returns
  // once the first thread has started the others.
  bool AllStarted();

 private:
  void StartOthers(unsigned count);
  void AwaitStarts();

  std::function<void(unsigned)> work_;
  std::thread first_;
  std::mutex mutex_;
  std::condition_variable started_;
  bool startsDone_ = false;
  std::vector<std::thread> others_;
  std::vector<unsigned> leftOver_;
};

// Runs the shares at once, the calling thread taking the first, and returns when all are done.
void RunInParallel(unsigned count, const std::function<void(unsigned share)>& work);

}  // namespace platform
