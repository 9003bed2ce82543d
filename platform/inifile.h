// A UTF-8 INI file with the profile service's conventions, rewritten atomically (a
// temporary file renamed over the old one). The backend without a system profile service
// stands on it; it is portable code.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::inifile {

// A file keeps its own line ending; one that has none yet (a new file) gets `newline`.
inline constexpr char kUnixNewline[] = "\n";
inline constexpr char kWindowsNewline[] = "\r\n";

std::string Read(const std::string& path, const std::string& section, const std::string& key);
bool Write(const std::string& path, const std::string& section, const std::string& key,
           const std::string& value, const char* newline = kUnixNewline);
// Writes the keys in order in one rewrite: the file then holds all of them or none.
bool WriteAll(const std::string& path, const std::string& section,
              const std::vector<std::pair<std::string, std::string>>& keys,
              const char* newline = kUnixNewline);

// True for a file's bytes that are UTF-8 without a byte-order mark and not plain ASCII (as
// Notepad saves): valid UTF-8, with at least one byte above 0x7F. A system that reads such a
// file in its ANSI code page misreads it.
bool IsUtf8WithoutBom(std::string_view bytes);
// True for bytes that begin with UTF-8's byte-order mark (another choice of Notepad's).
bool HasUtf8Bom(std::string_view bytes);

// The same conventions on text in memory, so that they are testable without a file.
std::string ReadFrom(const std::string& content, const std::string& section,
                     const std::string& key);
std::string WriteInto(const std::string& content, const std::string& section,
                      const std::string& key, const std::string& value,
                      const char* newline = kUnixNewline);

}  // namespace platform::inifile
