// memstat: prints the system's physical memory as a program sees it, and what can still be
// committed, in bytes:
//   total=17179869184 avail=6442450944 commit=23622320128
#include <windows.h>

#include <cstdio>

int wmain() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 1;
  std::printf("total=%llu avail=%llu commit=%llu\n",
              static_cast<unsigned long long>(status.ullTotalPhys),
              static_cast<unsigned long long>(status.ullAvailPhys),
              static_cast<unsigned long long>(status.ullAvailPageFile));
  return 0;
}
