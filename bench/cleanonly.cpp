// bench_cleanonly -g <MiB>: the cleaner's own work (size, margin check, commit, fill,
// decommit) without its notice window, to tell the window's cost from the cleaning's.
#include "cleaner/cleaner.h"
#include "platform/memory.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  const auto size = sorbela::ParseCleanSize(platform::ArgumentText(argc, argv));
  if (!size) return 2;
  const std::uint64_t bytes = sorbela::CleanBytes(*size);
  if (bytes == 0 || !sorbela::SystemCanSupply(bytes, platform::GetMemoryStatus())) return 1;
  platform::MemoryBlock block = platform::MemoryBlock::Commit(bytes);
  if (!block) return 1;
  block.FillZero();
  block.Decommit();
  return 0;
}
