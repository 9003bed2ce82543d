// The profile service on the portable INI file: UTF-8 holds every text, so nothing to prepare.
#include "platform/profile.h"

#include "platform/inifile.h"

namespace platform {

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key) {
  return inifile::Read(path, section, key);
}

bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value) {
  return inifile::Write(path, section, key, value);
}

bool WriteProfileStrings(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keys) {
  return inifile::WriteAll(path, section, keys);
}

void PrepareProfileFor(const std::string&, const std::vector<std::string>&) {}

}  // namespace platform
