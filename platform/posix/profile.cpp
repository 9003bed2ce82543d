// The profile service on the portable INI file, UTF-8, for the POSIX backends; each says
// which line ending a new file gets (ProfileNewline).
#include "platform/profile.h"

#include "platform/inifile.h"
#include "platform/posix/profile.h"

namespace platform {

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key) {
  return inifile::Read(path, section, key);
}

bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value) {
  return inifile::Write(path, section, key, value, posix::ProfileNewline());
}

bool WriteProfileStrings(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keys) {
  return inifile::WriteAll(path, section, keys, posix::ProfileNewline());
}

// UTF-8 holds every text: nothing to prepare.
void PrepareProfileFor(const std::string&, const std::vector<std::string>&) {}

}  // namespace platform
