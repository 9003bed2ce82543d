// The tip's text, line by line, from the figures of one moment.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/cleaner_launch.h"
#include "app/state.h"
#include "platform/memory.h"
#include "platform/process_list.h"

namespace tavik {

// How many programs the tip names.
inline constexpr std::size_t kTipProcesses = 5;

struct TipProcess {
  platform::ProcessMemory process;
  std::optional<std::int64_t> change;  // bytes over the last ten minutes; none: unknown
};

struct TipFigures {
  MemorySample sample;
  platform::MemoryDetail detail;
  std::vector<TipProcess> processes;
  std::optional<CleaningResult> cleaning;
};

struct TipLines {
  std::string text;  // lines joined by "\n"
  int headLines = 0;  // the lines of the memory as a whole, above the plot
};

// The memory as a whole: "使用中 " used " / " total " MB (" usage "%)"; "ｷｬｯｼｭ " cache
// " MB (空きに含む)"; "ｺﾐｯﾄ " charge " / " limit " MB (" x "%)", or "ｽﾜｯﾌﾟ " used " / " total
// " MB (" x "%)" or "ｽﾜｯﾌﾟ なし"; "圧迫 " p "% (10秒)"; "ﾒﾓﾘ不足" while memory runs low. Then
// the programs with the most resident memory, largest first (a tie by name), each its name, a
// tab, its change ("+300 ", none under 1 MB) and its MB; last, once a cleaning was measured,
// "前回のｸﾘｰﾆﾝｸﾞ " and its signed MB (or "見送り (空きﾒﾓﾘ不足)" for one skipped) and
// " (HH:MM)", then "、60秒後 " and the signed MB that remained, and "、読み戻し " and the MB
// read back, once known. A figure the system did not give leaves its line or part out. MB
// are 1,048,576 bytes, rounded halves to even, grouped in threes; changes always signed.
TipLines TipText(const TipFigures& figures);

}  // namespace tavik
