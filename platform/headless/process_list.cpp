// Processes as a test scripts them, or as Linux reports them in /proc.
#include "platform/process_list.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless.h"
#include "platform/headless/system.h"

namespace platform {

namespace {

// "Name:" and "VmRSS:" of /proc/<pid>/status; a kernel thread has no VmRSS and is left out.
bool ReadStatus(const std::filesystem::path& status, ProcessMemory& process) {
  std::ifstream in(status);
  if (!in) return false;
  bool named = false, resident = false;
  for (std::string line; std::getline(in, line) && !(named && resident);) {
    if (line.rfind("Name:", 0) == 0) {
      const auto start = line.find_first_not_of(" \t", 5);
      process.name = start == std::string::npos ? std::string() : line.substr(start);
      named = true;
    } else if (line.rfind("VmRSS:", 0) == 0) {
      process.residentBytes = std::stoull(line.substr(6)) * 1024;  // "  1234 kB"
      resident = true;
    }
  }
  return named && resident;
}

std::vector<ProcessMemory> ProcOfLinux() {
  std::vector<ProcessMemory> processes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0]))) continue;
    ProcessMemory process;
    // A process that ended meanwhile, or whose status cannot be read, is left out.
    try {
      if (ReadStatus(entry.path() / "status", process)) processes.push_back(std::move(process));
    } catch (const std::exception&) {
    }
  }
  return processes;
}

}  // namespace

std::vector<ProcessMemory> ListProcesses() {
  headless::detail::System& system = headless::detail::TheSystem();
  ++system.processListings;
  if (system.processes) return *system.processes;
  return ProcOfLinux();
}

namespace headless {

void SetProcessList(std::optional<std::vector<ProcessMemory>> processes) {
  detail::TheSystem().processes = std::move(processes);
}

int ProcessListings() { return detail::TheSystem().processListings; }

}  // namespace headless

}  // namespace platform
