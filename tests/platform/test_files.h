// Files for the platform tests on either backend: a fresh temporary folder per test, the
// helper child program's path, and whole-file reads and writes.
#pragma once
#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace platform_test {

inline std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The test_child program, as the backend's system names it.
inline std::string HelperProgram() {
  std::string folder = TAVIK_HELPER_DIR;
#ifdef _WIN32
  // Wine shows the build's Unix folders under drive Z:.
  if (!folder.empty() && folder.front() == '/') folder = "Z:" + folder;
  for (char& c : folder)
    if (c == '/') c = '\\';
  return folder + "\\test_child.exe";
#else
  return folder + "/test_child";
#endif
}

// A folder that exists for the life of the object, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("tavik-platform-" + std::to_string(random()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  // UTF-8 path of a name inside the folder.
  std::string In(const std::string& name) const { return Utf8(path_ / PathOf(name)); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(Utf8(entry.path().filename()));
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& content) {
  std::ofstream out(PathOf(path), std::ios::binary);
  out << content;
}

// A name gtest accepts as a parameter name: letters, digits and underscores.
inline std::string TestName(const std::string& text) {
  std::string name;
  for (char c : text)
    name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
  return name;
}

}  // namespace platform_test
