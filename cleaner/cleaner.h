// The cleaner: commit a block, write every byte, give it back.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "cleaner/clean_memory.h"
#include "platform/memory.h"
#include "platform/parallel.h"

namespace sorbela {

// The size in MiB from the argument text ("-g 64", "-g64", "-g   64  "), or none when the
// text does not begin with "-g" or the rest is not a 32-bit number.
std::optional<std::int32_t> ParseCleanSize(const std::string& argumentText);

// The most threads that fill the memory at once: beyond that the memory system, not the
// processors, sets the pace. Each has at least kBytesPerFillThread to do: a thread costs more
// to start than a small share takes to fill.
inline constexpr unsigned kMostFillThreads = 8;
inline constexpr std::uint64_t kBytesPerFillThread = std::uint64_t{32} << 20;

// How many threads fill that many bytes.
unsigned FillThreadsFor(std::uint64_t bytes);

struct CleanReport {
  bool noticeShown = false;
  std::uint64_t committedBytes = 0;  // 0 when nothing was committed
  unsigned fillThreads = 0;          // 0 when nothing was filled
};

// Moments of a run, for those who watch it (tests, and the program, which ends once the memory
// is given back); each may be left empty.
struct CleanWatch {
  // On the share's own thread, once it has filled its share and before the fill is over.
  std::function<void(unsigned share)> onShareFilled;
  // On the program's thread, once the notice is shown and painted.
  std::function<void()> onNoticeShown;
  // On the program's thread, once the memory is given back and while the notice still shows.
  std::function<void()> onGivenBack;
};

// The memory side of one cleaning: the constructor commits the block and starts the fill on
// several threads, and returns at once; Finish (or the destructor) lets the same threads give
// every page back once all of them are filled, and waits for them.
class Cleaning {
 public:
  explicit Cleaning(std::uint64_t bytes, const CleanWatch& watch = {});
  ~Cleaning();
  Cleaning(const Cleaning&) = delete;
  Cleaning& operator=(const Cleaning&) = delete;

  std::uint64_t committedBytes() const { return committed_; }
  unsigned threads() const { return shares_; }
  void Finish();

 private:
  void Share(unsigned share);

  CleanMemory memory_;
  std::function<void(unsigned)> onShareFilled_;
  std::uint64_t committed_ = 0;
  unsigned shares_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  unsigned filled_ = 0;
  bool giveBack_ = false;
  std::optional<platform::ParallelWork> work_;
};

// One run of the program on its argument text. The fill starts at once on several threads
// while the notice is made and shown; the notice stays until the memory is given back. The
// exit code is 0 whatever happens.
CleanReport RunCleanerProgram(const std::string& argumentText, const CleanWatch& watch = {});

}  // namespace sorbela
