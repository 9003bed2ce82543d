#include "cleaner/cleaner.h"

#include <algorithm>

#include "cleaner/frm_title.h"
#include "platform/convert.h"

namespace sorbela {

std::optional<std::int32_t> ParseCleanSize(const std::string& argumentText) {
  if (argumentText.compare(0, 2, "-g") != 0) return std::nullopt;
  return platform::ToInt32(argumentText.substr(2));
}

unsigned FillThreadsFor(std::uint64_t bytes) {
  if (bytes == 0) return 0;
  const std::uint64_t wanted = std::max<std::uint64_t>(bytes / kBytesPerFillThread, 1);
  return static_cast<unsigned>(
      std::min<std::uint64_t>(wanted, platform::WorkerCount(kMostFillThreads)));
}

Cleaning::Cleaning(std::uint64_t bytes, const CleanWatch& watch)
    : memory_(CleanMemory::Commit(bytes)),
      onShareFilled_(watch.onShareFilled),
      committed_(memory_.size()),
      shares_(FillThreadsFor(committed_)) {
  if (!memory_) return;
  work_.emplace(shares_, [this](unsigned share) { Share(share); });
}

void Cleaning::Share(unsigned share) {
  memory_.ForEachPieceOf(share, shares_, [](platform::MemoryBlock& block, std::uint64_t offset,
                                            std::uint64_t length) {
    block.FillZero(offset, length);
  });
  if (onShareFilled_) onShareFilled_(share);
  {
    // Every page is held at once before any goes back: that is what empties the memory.
    std::unique_lock lock(mutex_);
    if (filled_ < shares_) ++filled_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return filled_ == shares_ && giveBack_; });
  }
  // The system frees the pages faster on several threads than in one call for the block.
  memory_.ForEachPieceOf(share, shares_, [](platform::MemoryBlock& block, std::uint64_t offset,
                                            std::uint64_t length) {
    block.DecommitRange(offset, length);
  });
}

Cleaning::~Cleaning() { Finish(); }

void Cleaning::Finish() {
  if (!work_) return;
  const bool allStarted = work_->AllStarted();
  {
    std::lock_guard lock(mutex_);
    // The shares left to Wait run one after the other: none may wait for the others.
    if (!allStarted) filled_ = shares_;
    giveBack_ = true;
    changed_.notify_all();
  }
  work_->Wait();
  work_.reset();
  memory_.Release();
}

CleanReport RunCleanerProgram(const std::string& argumentText, const CleanWatch& watch) {
  CleanReport report;
  const auto size = ParseCleanSize(argumentText);
  if (!size) return report;
  const std::uint64_t bytes = platform::CleanBytes(*size);
  // Should memory run out all the same, this process goes, not one of the user's programs.
  if (bytes != 0) platform::PutFirstInLineForOutOfMemory();

  // A block the system cannot back is treated as one it refused to commit.
  const bool supplied = bytes != 0 && platform::SystemCanSupply(bytes, platform::GetMemoryStatus());
  // The fill runs while the window system makes and paints the notice.
  Cleaning cleaning(supplied ? bytes : 0, watch);
  report.committedBytes = cleaning.committedBytes();
  report.fillThreads = cleaning.threads();
  FrmTitle notice;
  notice.Show();
  report.noticeShown = true;
  if (watch.onNoticeShown) watch.onNoticeShown();
  cleaning.Finish();
  if (watch.onGivenBack) watch.onGivenBack();
  return report;
}

}  // namespace sorbela
