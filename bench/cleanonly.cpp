// bench_cleanonly -g <MiB>: the cleaner's own work (size, margin check, commit, the fill and
// the decommit on its threads) without its notice window, to tell the window's cost from the
// cleaning's.
#include "cleaner/cleaner.h"
#include "platform/memory.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  const auto size = sorbela::ParseCleanSize(platform::ArgumentText(argc, argv));
  if (!size) return 2;
  const std::uint64_t bytes = platform::CleanBytes(*size);
  if (bytes == 0 || !platform::SystemCanSupply(bytes, platform::GetMemoryStatus())) return 1;
  sorbela::Cleaning cleaning(bytes);
  if (cleaning.committedBytes() == 0) return 1;
  cleaning.Finish();
  return 0;
}
