// The parsers of /proc's memory figures on any text: no harm, and what they take holds to
// their rules (the pressure a share, the cache's lines read only when asked for).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/posix/proc_files.h"

namespace {

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_proc_figures: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  using namespace platform::posix;
  const MemInfo plain = ParseMemInfo(text);
  Check(!plain.buffers && !plain.cached && !plain.sReclaimable && !plain.shmem,
        "the cache's lines are read only when asked for");
  const MemInfo whole = ParseMemInfo(text, true);
  // Every amount is whole KiB.
  for (const auto& amount : {whole.total, whole.available, whole.swapTotal, whole.swapFree,
                             whole.buffers, whole.cached, whole.sReclaimable, whole.shmem})
    Check(!amount || *amount % 1024 == 0, "an amount of whole KiB");
  if (const auto pressure = ParsePressureSome10(text)) {
    Check(std::isfinite(*pressure) && *pressure >= 0, "a pressure is a share, never negative");
    Check(text.substr(0, 5) == "some ", "a pressure comes from the some line");
  }
  if (ParseVmstatReadBackPages(text)) {
    Check(text.find("pgmajfault ") != std::string_view::npos &&
              text.find("pswpin ") != std::string_view::npos,
          "read-back pages need both lines");
  }
  return 0;
}
