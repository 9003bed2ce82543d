// The profile service on the portable INI file, UTF-8. A new file gets the line ending the
// Windows build's files have, so that one file reads the same on either system.
#include "platform/profile.h"

#include "platform/inifile.h"

namespace platform {

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key) {
  return inifile::Read(path, section, key);
}

bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value) {
  return inifile::Write(path, section, key, value, inifile::kWindowsNewline);
}

bool WriteProfileStrings(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keys) {
  return inifile::WriteAll(path, section, keys, inifile::kWindowsNewline);
}

// UTF-8 holds every text: nothing to prepare.
void PrepareProfileFor(const std::string&, const std::vector<std::string>&) {}

}  // namespace platform
