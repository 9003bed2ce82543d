// plainfill <MiB>: maps, zero-fills and unmaps that much memory, as plainly as it can be done.
#include <cstdlib>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

int main(int argc, char** argv) {
  const std::size_t bytes = static_cast<std::size_t>(argc > 1 ? std::atoll(argv[1]) : 1024) << 20;
#ifdef _WIN32
  void* block = VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!block) return 1;
  std::memset(block, 0, bytes);
  VirtualFree(block, 0, MEM_RELEASE);
#else
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return 1;
  std::memset(block, 0, bytes);
  munmap(block, bytes);
#endif
  return 0;
}
