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

CleanReport RunCleanerProgram(const std::string& argumentText) {
  CleanReport report;
  const auto size = ParseCleanSize(argumentText);
  if (!size) return report;
  const std::uint64_t bytes = CleanBytes(*size);

  FrmTitle notice;
  notice.Show();
  report.noticeShown = true;

  // A block the system cannot back is treated as one it refused to commit.
  if (bytes != 0 && SystemCanSupply(bytes, platform::GetMemoryStatus())) {
    platform::MemoryBlock block = platform::MemoryBlock::Commit(bytes);
    if (block) {
      report.committedBytes = block.size();
      block.FillZero();
      block.Decommit();
    }
  }
  return report;
}

}  // namespace sorbela
