// The settings file as the Linux build writes it: the Windows build's bytes, in UTF-8, and a
// save that leaves the old file or the new one, never neither.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/profile.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a folder of its own under the temp directory, with a random number in its name,
// so test processes running side by side do not write to each other's tavik.ini. Whatever a test
// leaves there goes with the folder.
class Scratch : public ::testing::Test {
 protected:
  Scratch() {
    folder_ = fs::temp_directory_path() / ("tavik-ini-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
  }
  ~Scratch() override {
    std::error_code ignored;
    // The overload with an error code does not throw for a file it cannot remove; an exception
    // leaving a destructor would end the whole test program.
    fs::remove_all(folder_, ignored);
  }
  std::string Ini() const { return (folder_ / "tavik.ini").string(); }
  // Binary mode keeps the bytes as they stand, so \r\n and \n can be told apart. A file that does
  // not open gives an empty string.
  std::string Bytes() const {
    std::ifstream in(Ini(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
  // function returns and the next reader sees all the bytes.
  void Put(const std::string& bytes) const { std::ofstream(Ini(), std::ios::binary) << bytes; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  fs::path folder_;
};

// The order counts: WindowsBytes() writes the rows as they stand here, and the file must match
// byte for byte. The blank in " 300" belongs to the value.
const std::vector<std::pair<std::string, std::string>> kSave = {
    {"TopMost", "True"},       {"FormFix", "False"},        {"Size", "95"},
    {"Top", " 300"},           {"Left", "-12"},             {"Color", "0"},
    {"PinColor", "255"},       {"FontName", "ＭＳ ゴシック"}, {"FontSize", "10"},
    {"FontColor", "16777215"}, {"FontColor1", "255"},       {"FontBold", "0"},
    {"FontItalic", "0"},       {"FontStrikethru", "0"},     {"FontUnderLine", "0"},
    {"Grad", "1"},             {"PanelName", "Vantel"},     {"IntTim", "1000"},
    {"MemClnSZ", "16"},        {"AtClnMem", "0"},           {"AtClnMemUse", "95"},
    {"AtClnMinIntTim", "5"},   {"0PinPos", "35"}};

std::string WindowsBytes() {
  std::string bytes = "[Setting]\r\n";
  for (const auto& [key, value] : kSave) bytes += key + "=" + value + "\r\n";
  return bytes;
}

using LinuxProfile = Scratch;

TEST_F(LinuxProfile, ANewFileHasTheWindowsBuildsBytesInUtf8) {
  ASSERT_TRUE(platform::WriteProfileStrings(Ini(), "Setting", kSave));
  EXPECT_EQ(Bytes(), WindowsBytes());
  EXPECT_EQ(Names(), std::vector<std::string>{"tavik.ini"}) << "nothing left beside it";
}

TEST_F(LinuxProfile, OneKeyAtATimeGivesTheSameFile) {
  for (const auto& [key, value] : kSave)
    ASSERT_TRUE(platform::WriteProfileString(Ini(), "Setting", key, value));
  EXPECT_EQ(Bytes(), WindowsBytes());
}

TEST_F(LinuxProfile, AFileWithUnixLineEndsKeepsThem) {
  Put("[Setting]\nSize=120\n");
  ASSERT_TRUE(platform::WriteProfileStrings(Ini(), "Setting", {{"Size", "95"}, {"Grad", "1"}}));
  // Size is changed where it stands, and the new key Grad is added after it with the file's own
  // \n.
  EXPECT_EQ(Bytes(), "[Setting]\nSize=95\nGrad=1\n");
}

TEST_F(LinuxProfile, AWindowsFileReadsTheSame) {
  Put(WindowsBytes());
  for (const auto& [key, value] : kSave) {
    // Reading drops leading blanks: for " 300" first is 1 and "300" is expected. No value in kSave
    // is empty or all blanks; for one, first would be npos and substr would throw.
    const auto first = value.find_first_not_of(' ');
    // The section is asked for as "setting" while the file has [Setting], so the lookup must
    // ignore case.
    EXPECT_EQ(platform::ReadProfileString(Ini(), "setting", key), value.substr(first)) << key;
  }
}

// A saving process killed at any moment leaves the old file or the new one, whole.
TEST_F(LinuxProfile, ASaveKilledMidwayLeavesAWholeFile) {
  const std::string old = "[Setting]\r\nSize=120\r\n";
  std::vector<std::pair<std::string, std::string>> big = kSave;
  // PanelName is now in the list twice, first from kSave. The test does not say which one wins, as
  // fresh comes from the same list.
  big.emplace_back("PanelName", std::string(900, 'x'));
  Put(old);
  std::string fresh;
  {
    // What the save writes when it is let finish, for comparison.
    const fs::path copy = folder_ / "copy.ini";
    fs::copy_file(Ini(), copy);
    ASSERT_TRUE(platform::WriteProfileStrings(copy.string(), "Setting", big));
    std::ifstream in(copy, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    fresh = text.str();
    fs::remove(copy);
  }
  for (int delayUs : {0, 50, 200, 1000}) {
    Put(old);
    const pid_t child = ::fork();
    if (child == 0) {
      // The child saves until it is killed and never gets back into the test framework. From the
      // second round on it saves over its own result, so fresh also relies on a repeated save
      // changing nothing.
      for (;;) platform::WriteProfileStrings(Ini(), "Setting", big);
    }
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string now = Bytes();
    EXPECT_TRUE(now == old || now == fresh) << "after " << delayUs << " us: " << now.size();
  }
}

}  // namespace
