// memstat: prints the system's physical memory as a program sees it, what can still be
// committed and the commit limit, and the system cache, in bytes:
//   total=17179869184 avail=6442450944 commit=23622320128 limit=25769803776 cache=1073741824
#include <windows.h>
#include <psapi.h>

#include <cstdio>

int wmain() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 1;
  PERFORMANCE_INFORMATION performance{};
  performance.cb = sizeof performance;
  if (!K32GetPerformanceInfo(&performance, sizeof performance)) return 1;
  std::printf("total=%llu avail=%llu commit=%llu limit=%llu cache=%llu\n",
              static_cast<unsigned long long>(status.ullTotalPhys),
              static_cast<unsigned long long>(status.ullAvailPhys),
              static_cast<unsigned long long>(status.ullAvailPageFile),
              static_cast<unsigned long long>(status.ullTotalPageFile),
              static_cast<unsigned long long>(performance.SystemCache) * performance.PageSize);
  return 0;
}
