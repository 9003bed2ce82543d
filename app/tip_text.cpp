/*
 * Turns the figures of one moment into the tip's text. Lines gather in one list, from the memory
 * as a whole through the programs to the last cleaning, and are joined at the end. The helpers
 * before TipText only format numbers and times; nothing is kept between calls.
 */
#include "app/tip_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/memory_sample.h"
#include "platform/convert.h"
#include "platform/locale.h"

namespace tavik {

namespace {

constexpr double kMB = 1048576.0;

// Halves go to the even neighbour: 1.5 MB gives 2, and so does 2.5 MB.
std::int64_t Megabytes(double bytes) {
  return static_cast<std::int64_t>(platform::RoundHalfEven(bytes / kMB));
}

std::string Grouped(std::uint64_t bytes) {
  return platform::FormatNumber(Megabytes(static_cast<double>(bytes)));
}

std::string Signed(std::int64_t bytes) {
  // The sign comes from the rounded figure, so a loss of 400,000 bytes reads "+0" and not "-0".
  const std::int64_t mb = Megabytes(static_cast<double>(bytes));
  return (mb < 0 ? "-" : "+") + platform::FormatNumber(mb < 0 ? -mb : mb);
}

// The whole must not be 0; UsedOf returns before calling with such a total.
std::string Percent(std::uint64_t part, std::uint64_t whole) {
  return std::to_string(static_cast<std::int64_t>(
      platform::RoundHalfEven(static_cast<double>(part) / static_cast<double>(whole) * 100.0)));
}

// "used / total MB (x%)"; none without a total.
std::optional<std::string> UsedOf(std::uint64_t total, std::uint64_t avail) {
  if (total == 0) return std::nullopt;
  // The counts are unsigned: without this test, more available than total would wrap to a huge
  // use.
  const std::uint64_t used = total > avail ? total - avail : 0;
  return Grouped(used) + " / " + Grouped(total) + " MB (" + Percent(used, total) + "%)";
}

// One decimal, whatever the locale's decimal mark.
std::string Tenths(double value) {
  // Rounds once, in tenths, then splits the digits: 12.34 becomes 123, then "12.3".
  const auto tenths = static_cast<std::int64_t>(platform::RoundHalfEven(value * 10.0));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string Clock(const platform::TimeOfDay& time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
  return text;
}

std::string CleaningLine(const CleaningResult& cleaning) {
  if (cleaning.skippedForWantOfMemory)
    return "前回のｸﾘｰﾆﾝｸﾞ 見送り (空きﾒﾓﾘ不足) (" + Clock(cleaning.endedAt) + ")";
  std::string line = "前回のｸﾘｰﾆﾝｸﾞ " + Signed(cleaning.availChange) + " MB (" +
                     Clock(cleaning.endedAt) + ")";
  if (cleaning.availChangeAfterMinute)
    line += "、60秒後 " + Signed(*cleaning.availChangeAfterMinute) + " MB";
  // The read-back amount appears only behind the 60-second figure, never alone.
  if (cleaning.availChangeAfterMinute && cleaning.readBackInMinute)
    line += "、読み戻し " + Grouped(*cleaning.readBackInMinute) + " MB";
  return line;
}

}  // namespace

TipLines TipText(const TipFigures& figures) {
  const MemorySample& sample = figures.sample;
  const platform::MemoryDetail& detail = figures.detail;
  std::vector<std::string> lines;
  const std::uint64_t used = UsedPhys(sample);
  // The percentage is the sample's own MemUse, not worked out from the two amounts beside it as
  // UsedOf does.
  lines.push_back("使用中 " + Grouped(used) + " / " + Grouped(sample.TotalPhys) + " MB (" +
                  std::to_string(sample.MemUse) + "%)");
  if (detail.cacheBytes) lines.push_back("ｷｬｯｼｭ " + Grouped(*detail.cacheBytes) + " MB (空きに含む)");
  if (detail.backingTotal && detail.backingAvail) {
    const bool swap = detail.backing == platform::MemoryDetail::Backing::Swap;
    const auto figure = UsedOf(*detail.backingTotal, *detail.backingAvail);
    if (swap && *detail.backingTotal == 0) lines.push_back("ｽﾜｯﾌﾟ なし");
    else if (figure) lines.push_back((swap ? "ｽﾜｯﾌﾟ " : "ｺﾐｯﾄ ") + *figure);
  }
  if (detail.pressurePercent) lines.push_back("圧迫 " + Tenths(*detail.pressurePercent) + "% (10秒)");
  if (detail.lowMemory) lines.push_back("ﾒﾓﾘ不足");
  TipLines result;
  // Counted before the programs are added; a new line about the whole memory must be pushed above
  // this.
  result.headLines = static_cast<int>(lines.size());

  // A copy, since sorting reorders the list and the figures are const.
  std::vector<TipProcess> processes = figures.processes;
  const std::size_t shown = std::min(processes.size(), kTipProcesses);
  std::partial_sort(processes.begin(), processes.begin() + static_cast<std::ptrdiff_t>(shown),
                    processes.end(), [](const TipProcess& a, const TipProcess& b) {
                      // partial_sort is not stable, so the name settles equal sizes.
                      if (a.process.residentBytes != b.process.residentBytes)
                        return a.process.residentBytes > b.process.residentBytes;
                      return a.process.name < b.process.name;
                    });
  for (std::size_t i = 0; i < shown; ++i) {
    const TipProcess& p = processes[i];
    std::string line = p.process.name + "\t";
    // Tests the unrounded bytes: 1,000,000 would round to "+1" but is left out.
    if (p.change && std::llabs(*p.change) >= static_cast<long long>(kMB))
      line += Signed(*p.change) + " ";
    lines.push_back(line + Grouped(p.process.residentBytes) + " MB");
  }
  if (figures.cleaning) lines.push_back(CleaningLine(*figures.cleaning));

  for (std::size_t i = 0; i < lines.size(); ++i) result.text += (i ? "\n" : "") + lines[i];
  return result;
}

}  // namespace tavik
