// The settings-file (INI profile) service: one key per call.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The value of a key, or "" when the file, the section or the key is missing. Section and
// key match regardless of case; blanks around the value and one pair of quotes around the
// whole value are not part of it. At most 1023 bytes of the stored form are returned.
std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key);

// Replaces the key's value where it stands, or adds the key at the end of its section,
// creating section and file. Other lines and the order of keys are kept. False on failure.
bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value);

// Writes the keys in order. Where the service can (the file implementation), in one rewrite,
// so that an interrupted save leaves the old file or the new one; the system's profile
// service writes them one by one. False when any of them failed.
bool WriteProfileStrings(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keys);

// Called before the writes of a new file: where the file's native encoding cannot hold one
// of the texts, a missing file is created in an encoding that can. An existing file is left
// as it is.
void PrepareProfileFor(const std::string& path, const std::vector<std::string>& texts);

}  // namespace platform
