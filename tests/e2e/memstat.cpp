// memstat: prints the system's physical memory as a program sees it, in bytes, once or
// COUNT times every INTERVAL milliseconds, one line each:
//   total=17179869184 avail=6442450944
//   memstat.exe [COUNT INTERVAL]
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 1 && argc != 3) return 3;
  const unsigned long count = argc == 3 ? std::wcstoul(argv[1], nullptr, 10) : 1;
  const unsigned long interval = argc == 3 ? std::wcstoul(argv[2], nullptr, 10) : 0;
  for (unsigned long i = 0; i < count; ++i) {
    if (i > 0) Sleep(interval);
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 1;
    std::printf("total=%llu avail=%llu\n", static_cast<unsigned long long>(status.ullTotalPhys),
                static_cast<unsigned long long>(status.ullAvailPhys));
    std::fflush(stdout);
  }
  return 0;
}
