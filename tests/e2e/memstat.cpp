// memstat: prints the system's physical memory as a program sees it, in bytes:
//   total=17179869184 avail=6442450944
#include <windows.h>

#include <cstdio>

int wmain() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 1;
  std::printf("total=%llu avail=%llu\n", static_cast<unsigned long long>(status.ullTotalPhys),
              static_cast<unsigned long long>(status.ullAvailPhys));
  return 0;
}
