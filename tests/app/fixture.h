// A clean headless system for each test, with a scripted screen and memory.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/headless/headless.h"

namespace tavik::testing {

constexpr std::uint64_t kMiB = 1024 * 1024;

// What EndProgram raises in tests instead of ending the test program.
struct ProgramEnded {
  int exitCode;
};

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    // Throwing leaves the code that asked for the end at once, as a real end would, and a test can
    // catch ProgramEnded to go on.
    platform::headless::SetEndProgramHandler([](int code) { throw ProgramEnded{code}; });
    platform::headless::SetMemoryStatus(
        platform::MemoryStatus{128 * kMiB, 40 * kMiB, 200 * kMiB});
    // The process id keeps test programs running side by side apart, and the counter keeps the
    // tests within one program apart.
    dir_ = std::filesystem::temp_directory_path() /
           ("tavik-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_));
    // A run that broke off may have left a folder behind under a process id that is now used
    // again.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    platform::headless::SetProgramFolder(dir_.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    platform::headless::Reset();
  }

  std::string PathIn(const std::string& name) const { return (dir_ / name).string(); }

  // A file that cannot be opened reads as an empty string, just like an empty file. Binary mode
  // keeps line ends as they stand.
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
  }

  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

}  // namespace tavik::testing
