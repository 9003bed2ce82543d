// memhold MIB [--after FILE]: takes MIB MiB of memory, writes every page of it and holds it
// until it is ended; prints "held" once the memory is in. With --after it first prints
// "waiting" and takes nothing until the file exists: a program that grows while others watch.
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--after") == 0)) {
    std::fprintf(stderr, "usage: memhold MIB [--after FILE]\n");
    return 2;
  }
  const std::size_t bytes = std::strtoull(argv[1], nullptr, 10) << 20;
  if (bytes == 0) return 2;
  if (argc == 4) {
    std::printf("waiting\n");
    std::fflush(stdout);
    while (access(argv[3], F_OK) != 0) usleep(50000);
  }
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) {
    std::perror("memhold: mmap");
    return 1;
  }
  std::memset(block, 1, bytes);
  std::printf("held\n");
  std::fflush(stdout);
  for (;;) pause();
}
