// The processes of a tool-help snapshot, each opened for limited queries to read its working
// set.
#include "platform/process_list.h"

#include "platform/win32/handle.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"

#include <psapi.h>
#include <tlhelp32.h>

namespace platform {

std::vector<ProcessMemory> ListProcesses() {
  std::vector<ProcessMemory> processes;
  const win32::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return processes;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    // The system's own processes and other users' refuse even these rights: left out.
    const win32::UniqueHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
    if (!process) continue;
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    // kernel32's own export: psapi.dll stays out of the imports.
    if (!K32GetProcessMemoryInfo(process.get(), &counters, sizeof counters)) continue;
    processes.push_back(
        {win32::Narrow(entry.szExeFile), counters.WorkingSetSize, entry.th32ProcessID});
  }
  return processes;
}

}  // namespace platform
