#include "cleaner/cleaner.h"

#include "cleaner/frm_title.h"
#include "platform/convert.h"

namespace sorbela {

std::optional<std::int32_t> ParseCleanSize(const std::string& argumentText) {
  if (argumentText.compare(0, 2, "-g") != 0) return std::nullopt;
  return platform::ToInt32(argumentText.substr(2));
}

std::uint64_t CleanBytes(std::int32_t sizeMiB) {
  if (sizeMiB == 0) sizeMiB = 32;
  if (sizeMiB < 0) return 0;
  return static_cast<std::uint64_t>(sizeMiB) << 20;
}

bool SystemCanSupply(std::uint64_t bytes, const platform::MemoryStatus& status) {
  const std::uint64_t margin = status.totalPhys / 20;
  if (status.availCommit <= margin) return false;
  return bytes <= status.availCommit - margin;
}

Cleaning::Cleaning(std::uint64_t bytes, const CleanWatch& watch)
    : memory_(CleanMemory::Commit(bytes)),
      onShareFilled_(watch.onShareFilled),
      committed_(memory_.size()) {
  if (!memory_) return;
  shares_ = platform::WorkerCount(kMostFillThreads);
  fill_.emplace(shares_, [this](unsigned share) {
    memory_.ForEachPieceOf(share, shares_, [](platform::MemoryBlock& block,
                                              std::uint64_t offset, std::uint64_t length) {
      block.FillZero(offset, length);
    });
    if (onShareFilled_) onShareFilled_(share);
  });
}

Cleaning::~Cleaning() { Finish(); }

void Cleaning::Finish() {
  if (!fill_) return;
  fill_->Wait();
  fill_.reset();
  // Every page is held at once before any goes back: that is what empties the memory. The
  // system frees the pages faster on several threads than in one call for the whole block.
  platform::RunInParallel(shares_, [this](unsigned share) {
    memory_.ForEachPieceOf(share, shares_, [](platform::MemoryBlock& block,
                                              std::uint64_t offset, std::uint64_t length) {
      block.DecommitRange(offset, length);
    });
  });
  memory_.Release();
}

CleanReport RunCleanerProgram(const std::string& argumentText, const CleanWatch& watch) {
  CleanReport report;
  const auto size = ParseCleanSize(argumentText);
  if (!size) return report;
  const std::uint64_t bytes = CleanBytes(*size);

  // A block the system cannot back is treated as one it refused to commit.
  const bool supplied = bytes != 0 && SystemCanSupply(bytes, platform::GetMemoryStatus());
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
