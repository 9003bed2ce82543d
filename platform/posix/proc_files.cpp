/*
 * Gets text out of Linux's /proc and turns it into numbers, with the two jobs kept apart. The
 * readers hand over raw text; the parsers work on a string_view alone and open nothing;
 * ReadMemInfo joins one of each. ForEachField walks the "Name: value" files, while the pressure
 * and vmstat texts, laid out differently, are scanned by their own parsers. A figure that is
 * absent or does not parse stays an empty optional, so that callers can tell it from a real zero.
 */
#include "platform/posix/proc_files.h"

#include <cerrno>
#include <charconv>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace platform::posix {

namespace {

// "  1234 kB" after a field's name: the amount in bytes.
std::optional<std::uint64_t> KiBAmount(std::string_view rest) {
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  std::uint64_t kib = 0;
  // from_chars skips no blanks itself, hence the loop above, and stops at the first non-digit, so
  // the " kB" needs no handling.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), kib);
  if (error != std::errc() || end == rest.data()) return std::nullopt;
  // Refused here, as the multiplication would wrap round to a small, believable amount.
  if (kib > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
  return kib * 1024;
}

// Calls visit(name, rest) for each "Name:<rest>" line of the text, until it returns false.
template <typename Visit>
void ForEachField(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    // With no newline left, npos makes this the whole rest, so an unterminated last line is
    // visited too.
    const std::string_view line = text.substr(0, newline);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && !visit(line.substr(0, colon), line.substr(colon + 1)))
      break;
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
}

std::string Unescaped(std::string_view name) {
  std::string result;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Both characters of an escape are consumed together: an escaped backslash followed by n gives
    // a backslash and an n, not a newline. A lone backslash at the end is kept.
    if (name[i] == '\\' && i + 1 < name.size()) {
      const char next = name[++i];
      result += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      result += name[i];
    }
  }
  return result;
}

}  // namespace

std::optional<std::string> ReadProcFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // An error midway discards what was gathered, so a caller never parses half a file as a whole
    // one.
    if (count < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (count == 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(fd);
  return text;
}

MemInfo ParseMemInfo(std::string_view text, bool withCache) {
  MemInfo info;
  // Read every tick: the forty-odd lines after the four are not looked at.
  unsigned seen = 0;  // one bit per field
  // 15 is the bits 1, 2, 4 and 8 of the first four fields; 255 adds 16 to 128 for the cache's.
  const unsigned wanted = withCache ? 255 : 15;
  ForEachField(text, [&](std::string_view name, std::string_view rest) {
    if (name == "MemTotal") info.total = KiBAmount(rest), seen |= 1;
    else if (name == "MemAvailable") info.available = KiBAmount(rest), seen |= 2;
    else if (name == "SwapTotal") info.swapTotal = KiBAmount(rest), seen |= 4;
    else if (name == "SwapFree") info.swapFree = KiBAmount(rest), seen |= 8;
    else if (!withCache) return true;
    else if (name == "Buffers") info.buffers = KiBAmount(rest), seen |= 16;
    else if (name == "Cached") info.cached = KiBAmount(rest), seen |= 32;
    else if (name == "SReclaimable") info.sReclaimable = KiBAmount(rest), seen |= 64;
    else if (name == "Shmem") info.shmem = KiBAmount(rest), seen |= 128;
    // A field's bit is set even when its amount did not parse, so a bad line does not prolong the
    // scan. A missing line does: the text is then walked to its end.
    return seen != wanted;
  });
  return info;
}

std::optional<double> ParsePressureSome10(std::string_view text) {
  if (text.substr(0, 5) != "some ") return std::nullopt;
  const std::size_t at = text.find("avg10=");
  const std::size_t end = text.find('\n');
  // The match must lie in the first line, or another line's avg10 would pass for this one. Without
  // a newline, end is npos, the largest value, and the test lets the match through.
  if (at == std::string_view::npos || at > end) return std::nullopt;
  std::string_view figure = text.substr(at + 6);
  figure = figure.substr(0, figure.find_first_of(" \n"));
  // "12.34": from_chars of double is not in every library this builds with.
  const std::size_t dot = figure.find('.');
  std::uint64_t whole = 0, hundredths = 0;
  const std::string_view wholePart = figure.substr(0, dot);
  if (std::from_chars(wholePart.data(), wholePart.data() + wholePart.size(), whole).ec !=
          std::errc() || wholePart.empty())
    return std::nullopt;
  if (dot != std::string_view::npos) {
    // At most two decimals are taken, the rest cut off: "12.345" gives 12 and 34, so 12.34.
    const std::string_view part = figure.substr(dot + 1, 2);
    if (part.empty() ||
        std::from_chars(part.data(), part.data() + part.size(), hundredths).ec != std::errc())
      return std::nullopt;
    // A single decimal is tenths: "0.5" reads 5, becomes 50 hundredths and returns 0.5.
    if (part.size() == 1) hundredths *= 10;
  }
  return static_cast<double>(whole) + static_cast<double>(hundredths) / 100.0;
}

std::optional<std::uint64_t> ParseVmstatReadBackPages(std::string_view text) {
  std::optional<std::uint64_t> faults, swapIns;
  while (!text.empty() && !(faults && swapIns)) {
    const std::size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    // Lines here are "name value", parted by a blank and without a colon, so ForEachField does not
    // fit.
    const std::size_t blank = line.find(' ');
    if (blank != std::string_view::npos) {
      const std::string_view name = line.substr(0, blank), rest = line.substr(blank + 1);
      std::uint64_t value = 0;
      const bool read =
          std::from_chars(rest.data(), rest.data() + rest.size(), value).ec == std::errc();
      if (read && name == "pgmajfault") faults = value;
      else if (read && name == "pswpin") swapIns = value;
    }
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  if (!faults || !swapIns) return std::nullopt;
  return *faults + *swapIns;
}

KeptProcFile::~KeptProcFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string_view> KeptProcFile::Read(char* buffer) {
  if (fd_ < 0) fd_ = ::open(path_, O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return std::nullopt;
  ssize_t count;
  do {
    // Reading at offset 0 leaves the descriptor's position unused, so no rewind is needed between
    // calls.
    count = ::pread(fd_, buffer, kCapacity, 0);
  } while (count < 0 && errno == EINTR);
  if (count < 0) {
    // Opened anew at the next read.
    ::close(fd_);
    fd_ = -1;
    return std::nullopt;
  }
  // The view is not null-terminated and lives only as long as the caller's buffer.
  return std::string_view(buffer, static_cast<std::size_t>(count));
}

MemInfo ReadMemInfo(bool withCache) {
  // The lines asked for come within its first kilobytes; one read of the head is enough.
  static KeptProcFile meminfo("/proc/meminfo");
  char buffer[KeptProcFile::kCapacity];
  const auto text = meminfo.Read(buffer);
  // The parsed figures are plain numbers, so nothing returned points into the local buffer. A
  // failed read gives an empty MemInfo, on which SystemMemoryStatus turns to sysinfo.
  return text ? ParseMemInfo(*text, withCache) : MemInfo{};
}

ProcessStatus ParseProcessStatus(std::string_view text) {
  ProcessStatus status;
  ForEachField(text, [&](std::string_view name, std::string_view rest) {
    if (name == "Name") {
      // One tab follows the colon; a name may begin with blanks of its own.
      if (!rest.empty() && rest.front() == '\t') rest.remove_prefix(1);
      status.name = Unescaped(rest);
    } else if (name == "VmRSS") {
      status.residentBytes = KiBAmount(rest);
    } else if (name == "VmHWM") {
      status.peakResidentBytes = KiBAmount(rest);
    }
    return true;
  });
  return status;
}

}  // namespace platform::posix
