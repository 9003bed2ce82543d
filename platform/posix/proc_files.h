// What a backend reads from Linux's /proc: the memory figures and a process's status.
// Internal to the POSIX backends; the parsers take text so that tests can give them any.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::posix {

// A small file of /proc read whole, in one go (its contents are made at the read); none
// when it cannot be opened or read.
std::optional<std::string> ReadProcFile(const char* path);

// A /proc file read again and again through one descriptor kept open (pread from its start
// makes the contents anew each time), so that a sampling tick costs no open and close. At
// most its first kCapacity bytes; none when it cannot be opened or read.
class KeptProcFile {
 public:
  static constexpr std::size_t kCapacity = 4096;
  explicit KeptProcFile(const char* path) : path_(path) {}
  ~KeptProcFile();
  KeptProcFile(const KeptProcFile&) = delete;
  KeptProcFile& operator=(const KeptProcFile&) = delete;

  // The text lies in buffer, which must hold kCapacity bytes.
  std::optional<std::string_view> Read(char* buffer);

 private:
  const char* path_;
  int fd_ = -1;
};

// The figures of /proc/meminfo, in bytes; each none when its line is missing or unreadable.
// The cache's lines are read only when asked for: the sampling tick needs the four first.
struct MemInfo {
  std::optional<std::uint64_t> total, available, swapTotal, swapFree;
  std::optional<std::uint64_t> buffers, cached, sReclaimable, shmem;
};
MemInfo ParseMemInfo(std::string_view text, bool withCache = false);
MemInfo ReadMemInfo(bool withCache = false);

// "some avg10=" of /proc/pressure/memory, in percent; none when missing or unreadable.
std::optional<double> ParsePressureSome10(std::string_view text);
// pgmajfault plus pswpin of /proc/vmstat, in pages; none when either is missing.
std::optional<std::uint64_t> ParseVmstatReadBackPages(std::string_view text);

// The lines of /proc/<pid>/status that matter here. A kernel thread has no Vm lines.
struct ProcessStatus {
  std::optional<std::string> name;  // "Name:", its escapes (\\, \n, \t) undone
  std::optional<std::uint64_t> residentBytes;  // "VmRSS:"
  std::optional<std::uint64_t> peakResidentBytes;  // "VmHWM:"
};
ProcessStatus ParseProcessStatus(std::string_view text);

}  // namespace platform::posix
