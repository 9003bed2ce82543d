// holdmem: takes physical memory for a while, as a busy program would, so that the memory
// figures of the system change: commits the block in pieces, writes every page, says
// "held N MiB" and keeps it for the given time before it exits. With --after it first says
// "waiting" and takes nothing until the file exists: a program that grows while others watch.
//   holdmem.exe MIB SECONDS [--after FILE]
// Exit code: 0 after holding, 1 when the memory could not be had, 3 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

// Pieces, so that a 32-bit process finds room in its address space.
constexpr SIZE_T kPieceBytes = SIZE_T{64} << 20;

class Block {
 public:
  explicit Block(SIZE_T bytes)
      : base_(VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}
  ~Block() {
    if (base_) VirtualFree(base_, 0, MEM_RELEASE);
  }
  Block(Block&& other) noexcept : base_(other.base_) { other.base_ = nullptr; }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  Block& operator=(Block&&) = delete;

  bool Touch(SIZE_T bytes, DWORD pageSize) {
    if (!base_) return false;
    auto* bytesOf = static_cast<volatile unsigned char*>(base_);
    // A committed page costs nothing until it is written.
    for (SIZE_T offset = 0; offset < bytes; offset += pageSize) bytesOf[offset] = 1;
    return true;
  }

 private:
  void* base_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && !(argc == 5 && std::wcscmp(argv[3], L"--after") == 0)) return 3;
  const unsigned long mib = std::wcstoul(argv[1], nullptr, 10);
  const unsigned long seconds = std::wcstoul(argv[2], nullptr, 10);
  if (mib == 0) return 3;
  if (argc == 5) {
    std::printf("waiting\n");
    std::fflush(stdout);
    while (GetFileAttributesW(argv[4]) == INVALID_FILE_ATTRIBUTES) Sleep(50);
  }
  SYSTEM_INFO system{};
  GetSystemInfo(&system);

  std::vector<Block> blocks;
  SIZE_T left = static_cast<SIZE_T>(mib) << 20;
  while (left > 0) {
    const SIZE_T piece = left < kPieceBytes ? left : kPieceBytes;
    blocks.emplace_back(piece);
    if (!blocks.back().Touch(piece, system.dwPageSize)) {
      std::printf("could not hold %lu MiB\n", mib);
      return 1;
    }
    left -= piece;
  }
  std::printf("held %lu MiB\n", mib);
  std::fflush(stdout);
  Sleep(seconds * 1000);
  return 0;
}
