// The settings file under faults a test can cause for real: a writer killed at any moment, a
// full disk, a folder that cannot be written. Mounts need root; without it those tests skip.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/constants.h"
#include "app/settings.h"
#include "platform/inifile.h"

namespace tavik {
namespace {

namespace fs = std::filesystem;

const platform::ScreenInfo kScreen{1024, 768, 15, 15};
const platform::Rect kDesktop{0, 0, 1024, 768};

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own for each test, removed with everything in it.
class Folder {
 public:
  Folder() {
    std::string name = (fs::temp_directory_path() / "tavik-faults-XXXXXX").string();
    if (!::mkdtemp(name.data())) ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
    path_ = name;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  std::string In(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A small tmpfs mounted on a folder for the life of the object. The test process first takes
// a mount namespace of its own where it may, so that nothing outlives it.
class SmallDisk {
 public:
  SmallDisk(const fs::path& where, const char* size) : where_(where) {
    // Without a namespace of its own, the destructor still unmounts.
    static const bool ownNamespace =
        ::unshare(CLONE_NEWNS) == 0 &&
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    (void)ownNamespace;
    fs::create_directories(where_);
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tavik-faults", where_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) error_ = std::strerror(errno);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  bool MakeReadOnly() {
    return ::mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  fs::path where_;
  bool mounted_ = false;
  std::string error_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

Settings FirstRun() {
  SettingsSource none;
  none.read = [](const std::string&) { return std::string(); };
  return LoadSettings(none, kScreen, kDesktop, 16);
}

// Every key different from the first run's, so that every write of a save changes the file.
Settings Changed() {
  Settings s = FirstRun();
  s.Grad = 2;
  s.TopMost = false;
  s.FormFix = true;
  s.Size = 120;
  s.Color = 0x123456;
  s.PinColor = 0xFF00;
  s.FontName = "IPAGothic";
  s.FontSize = 12;
  s.FontColor = 1;
  s.FontColor1 = 2;
  s.FontBold = s.FontItalic = s.FontStrikethru = s.FontUnderLine = 1;
  s.PanelName = "名前";
  s.IntTim = 250;
  s.MemClnSZ = 64;
  s.AtClnMem = 1;
  s.AtClnMemUse = 80;
  s.AtClnMinIntTim = 7;
  s.ZeroPinPos = 40;
  return s;
}

struct Saved {
  Settings settings;
  float top, left;
};

// A writer saving two records by turns is killed after a random delay, hundreds of times.
// A save rewrites the file once for all its keys, so the file is always the one save or the
// other: never torn, never part new and part old.
TEST(KilledWhileSaving, TheFileIsAlwaysTheOldOrTheNewSave) {
  Folder folder;
  const std::string path = folder.In("tavik.ini");
  const Saved first{FirstRun(), 300, 500};
  const Saved second{Changed(), 40.53333f, -12};
  ASSERT_TRUE(SaveSettingsTo(path, second.settings, second.top, second.left));
  const std::string secondContent = ReadWhole(path);
  ASSERT_TRUE(SaveSettingsTo(path, first.settings, first.top, first.left));
  const std::string firstContent = ReadWhole(path);
  ASSERT_NE(firstContent, secondContent);

  std::mt19937 random(20261220);
  std::uniform_real_distribution<double> logDelay(0, std::log(30000.0));  // 1 us .. 30 ms
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  std::set<std::string> seen;
  int kills = 0, leftTemporary = 0;
  for (; kills < 300 && std::chrono::steady_clock::now() < deadline; ++kills) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
      for (;;) {
        SaveSettingsTo(path, second.settings, second.top, second.left);
        SaveSettingsTo(path, first.settings, first.top, first.left);
      }
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(static_cast<long>(std::exp(logDelay(random)))));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself";

    const std::string content = ReadWhole(path);
    ASSERT_TRUE(content == firstContent || content == secondContent)
        << "after kill " << kills << " the file is:\n" << content;
    seen.insert(content);

    // A kill between the temporary file's write and its rename leaves it; the next save
    // takes it away, whether it changes the file or not.
    if (fs::exists(path + ".tmp")) ++leftTemporary;
    ASSERT_TRUE(SaveSettingsTo(path, first.settings, first.top, first.left));
    ASSERT_EQ(ReadWhole(path), firstContent);
    ASSERT_FALSE(fs::exists(path + ".tmp"));
  }
  EXPECT_GE(kills, 50);
  // Kills landed at different moments: both saves were found finished.
  EXPECT_EQ(seen.size(), 2u);
  RecordProperty("kills", kills);
  RecordProperty("temporary_files_left", leftTemporary);
  std::cout << kills << " kills, a temporary file left by " << leftTemporary << " of them\n";
}

class FullDisk : public ::testing::Test {
 protected:
  // Fills the disk with one file until the system refuses another byte.
  static void Fill(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    for (;;) {
      const ssize_t n = ::write(fd, block.data(), block.size());
      if (n > 0) continue;
      ASSERT_EQ(errno, ENOSPC);
      break;
    }
    ::close(fd);
  }
};

TEST_F(FullDisk, ASaveFailsLeavingTheOldFileAndTheMeterSavesInTheUsersFolder) {
  Folder folder;
  SmallDisk disk(folder.path() / "disk", "64k");
  if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error();
  const std::string ini = folder.In("disk/tavik.ini");
  ASSERT_TRUE(SaveSettingsTo(ini, FirstRun(), 300, 500));
  const std::string old = ReadWhole(ini);
  Fill(folder.In("disk/filler"));

  EXPECT_FALSE(SaveSettingsTo(ini, Changed(), 10, 20));
  EXPECT_EQ(ReadWhole(ini), old);
  EXPECT_FALSE(fs::exists(ini + ".tmp"));

  // At the close the meter moves to the user's folder, with every key.
  const ScopedEnv config("XDG_CONFIG_HOME", folder.In("config"));
  AppState app;
  app.settings = Changed();
  app.IniPath = ini;
  SaveSettings(app, 10, 20);
  EXPECT_EQ(app.IniPath, folder.In("config/tavik/tavik.ini"));
  const Settings back = LoadSettingsFrom(app.IniPath, kScreen, kDesktop, 16);
  EXPECT_EQ(back.PanelName, "名前");
  EXPECT_EQ(back.Top, 150);
  EXPECT_EQ(back.IntTim, 250);
  EXPECT_EQ(ReadWhole(ini), old);

  // Once there is room again, the same file takes a save.
  fs::remove(folder.In("disk/filler"));
  EXPECT_TRUE(SaveSettingsTo(ini, Changed(), 10, 20));
  EXPECT_EQ(LoadSettingsFrom(ini, kScreen, kDesktop, 16).PanelName, "名前");
}

struct ReadOnlyCase {
  const char* name;
  bool userFolderWritable;
  friend void PrintTo(const ReadOnlyCase& c, std::ostream* out) { *out << c.name; }
};

class ReadOnlyFolder : public ::testing::TestWithParam<ReadOnlyCase> {};

// Root ignores permission bits: a read-only mount is what stops it.
TEST_P(ReadOnlyFolder, TheSaveGoesToTheUsersFolderWhenThatCanTakeIt) {
  Folder folder;
  SmallDisk program(folder.path() / "program", "64k");
  if (!program.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << program.error();
  const std::string ini = folder.In("program/tavik.ini");
  ASSERT_TRUE(SaveSettingsTo(ini, FirstRun(), 300, 500));
  const std::string old = ReadWhole(ini);
  ASSERT_TRUE(program.MakeReadOnly()) << std::strerror(errno);

  SmallDisk user(folder.path() / "config", "64k");
  ASSERT_TRUE(user.mounted());
  if (!GetParam().userFolderWritable) {
    ASSERT_TRUE(user.MakeReadOnly());
  }
  const ScopedEnv config("XDG_CONFIG_HOME", folder.In("config"));
  AppState app;
  app.settings = Changed();
  app.IniPath = ini;
  SaveSettings(app, 10, 20);

  EXPECT_EQ(ReadWhole(ini), old);
  EXPECT_FALSE(fs::exists(ini + ".tmp"));
  const std::string userIni = folder.In("config/tavik/tavik.ini");
  if (GetParam().userFolderWritable) {
    EXPECT_EQ(app.IniPath, userIni);
    const Settings back = LoadSettingsFrom(userIni, kScreen, kDesktop, 16);
    EXPECT_EQ(back.FontName, "IPAGothic");
    EXPECT_EQ(back.Left, 300);
  } else {
    // Nowhere to write: the meter goes on with the old path, and nothing was made.
    EXPECT_EQ(app.IniPath, ini);
    EXPECT_FALSE(fs::exists(userIni));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyFolder,
                         ::testing::Values(ReadOnlyCase{"UserFolderWritable", true},
                                           ReadOnlyCase{"UserFolderReadOnlyToo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavik
