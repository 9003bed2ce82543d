// The cleaner: commit a block, write every byte, give it back.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/memory.h"

namespace sorbela {

// The size in MiB from the argument text ("-g 64", "-g64", "-g   64  "), or none when the
// text does not begin with "-g" or the rest is not a 32-bit number.
std::optional<std::int32_t> ParseCleanSize(const std::string& argumentText);

// The block size for a size in MiB (0 stands for 32); 0 when the size names no valid block.
std::uint64_t CleanBytes(std::int32_t sizeMiB);

// Whether the system can back that many bytes and keep a margin of 5 % of its memory, so
// that the fill never makes it kill processes.
bool SystemCanSupply(std::uint64_t bytes, const platform::MemoryStatus& status);

struct CleanReport {
  bool noticeShown = false;
  std::uint64_t committedBytes = 0;  // 0 when nothing was committed
};

// One run of the program on its argument text. The exit code is 0 whatever happens.
CleanReport RunCleanerProgram(const std::string& argumentText);

}  // namespace sorbela
