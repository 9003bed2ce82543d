// The processes of /proc with their resident sets.
#include "platform/posix/process_list.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include <dirent.h>

#include "platform/posix/proc_files.h"

namespace platform::posix {

namespace {

bool IsProcessId(const char* name) {
  if (!*name) return false;
  for (; *name; ++name)
    if (!std::isdigit(static_cast<unsigned char>(*name))) return false;
  return true;
}

// Owns an open directory stream.
struct Directory {
  DIR* dir;
  explicit Directory(const char* path) : dir(::opendir(path)) {}
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  ~Directory() {
    if (dir) ::closedir(dir);
  }
};

}  // namespace

std::vector<ProcessMemory> ProcessesOfProc() {
  std::vector<ProcessMemory> processes;
  Directory proc("/proc");
  if (!proc.dir) return processes;
  std::string path;
  while (const dirent* entry = ::readdir(proc.dir)) {
    if (!IsProcessId(entry->d_name)) continue;
    path.assign("/proc/").append(entry->d_name).append("/status");
    // One that ended meanwhile or may not be read is left out, as is a kernel thread (it
    // has no resident set of its own).
    const auto text = ReadProcFile(path.c_str());
    if (!text) continue;
    ProcessStatus status = ParseProcessStatus(*text);
    if (!status.name || !status.residentBytes) continue;
    processes.push_back(ProcessMemory{std::move(*status.name), *status.residentBytes,
                                      static_cast<std::uint32_t>(std::strtoul(entry->d_name,
                                                                              nullptr, 10))});
  }
  return processes;
}

}  // namespace platform::posix
