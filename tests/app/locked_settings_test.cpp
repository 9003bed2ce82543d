// Settings the user locked: a value changed in one run of the meter comes back in the next,
// whether the settings file beside the program or its folder is read-only, as this user and
// as an unprivileged one (root passes access checks that a user fails).
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "meter/main_module.h"

namespace tavik {
namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

enum class Lock { None, File, Folder, FolderWithoutFile };

struct LockCase {
  const char* name;
  Lock lock;
  bool unprivileged;
  friend void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }
};

// A previous run's file; the first run of the test moves the gauge and turns TopMost off.
constexpr char kOldFile[] = "[Setting]\nTopMost=True\nTop= 100\nLeft= 100\n";

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of the meter: start, then `act`, then the close (which saves). Problems go into
// `problems`; a meter that does not start is one.
template <typename Act>
void RunMeter(std::string& problems, Act act) {
  AppState app;
  int exitCode = -1;
  std::unique_ptr<Meter> meter = StartMeter(app, exitCode);
  if (!meter) {
    problems += "the meter did not start; ";
    return;
  }
  act(app, *meter);
  try {
    headless::RequestClose(meter->gauge().window());
    problems += "the close did not end the program; ";
  } catch (const testing::ProgramEnded&) {
  }
}

// The whole scenario in folders of its own, made by the user it runs as. Returns "" or what
// went wrong.
std::string RestartKeepsTheChange(Lock lock) {
  std::string problems;
  auto expect = [&](bool holds, const std::string& what) {
    if (!holds) problems += what + "; ";
  };
  std::string base = (fs::temp_directory_path() / "tavik-locked-XXXXXX").string();
  if (!::mkdtemp(base.data())) return std::string("mkdtemp: ") + std::strerror(errno);
  const fs::path program = fs::path(base) / "program";
  const fs::path config = fs::path(base) / "config";
  fs::create_directories(program);
  fs::create_directories(config);
  const fs::path beside = program / "tavik.ini";
  if (lock != Lock::FolderWithoutFile) {
    std::ofstream(beside, std::ios::binary) << kOldFile;
  }
  if (lock == Lock::File) ::chmod(beside.c_str(), 0444);
  if (lock == Lock::Folder || lock == Lock::FolderWithoutFile) ::chmod(program.c_str(), 0555);
  const std::string before = ReadWhole(beside);

  headless::SetProgramFolder(program.string());
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::optional<std::string> keptConfig =
      oldConfig ? std::optional<std::string>(oldConfig) : std::nullopt;
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  RunMeter(problems, [&](AppState& app, Meter& meter) {
    headless::SetDragDrop(std::make_pair(300, 200));
    headless::MouseDown(meter.gauge().window(), platform::MouseButton::Left, 47, 47);
    // The menu's always-on-top item, chosen by its caption.
    headless::SetMenuChooser([](const std::vector<platform::MenuItem>& items) {
      for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].caption == "常に手前に表示(&T)") return std::optional<int>(static_cast<int>(i));
      return std::optional<int>();
    });
    headless::MouseUp(meter.gauge().window(), platform::MouseButton::Right, 47, 47);
    headless::SetMenuChooser(nullptr);
    if (app.settings.TopMost) problems += "the menu did not turn TopMost off; ";
  });
  RunMeter(problems, [&](AppState& app, Meter& meter) {
    const platform::Rect at = meter.gauge().window().Bounds();
    expect(at.left == 300 && at.top == 200,
           "the next run stands at (" + std::to_string(at.left) + ", " +
               std::to_string(at.top) + "), not (300, 200), reading " + app.IniPath);
    expect(!app.settings.TopMost, "the next run is top-most again");
  });
  if (lock == Lock::File) expect(ReadWhole(beside) == before, "the locked file changed");
  if (lock == Lock::None) expect(!fs::exists(config / "tavik"), "the user's folder was used");

  if (keptConfig)
    ::setenv("XDG_CONFIG_HOME", keptConfig->c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  ::chmod(program.c_str(), 0755);
  std::error_code ignored;
  fs::remove_all(base, ignored);
  return problems;
}

// Runs the scenario in a child that has become the user nobody; none when it cannot.
std::optional<std::string> RunUnprivileged(Lock lock) {
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody || nobody->pw_uid == 0) return std::nullopt;
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(channel[0]);
    std::string result;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
        ::setuid(nobody->pw_uid) != 0) {
      result = "\x01";  // could not drop the privileges
    } else {
      result = RestartKeepsTheChange(lock);
      if (result.empty()) result = "\x02";  // passed
    }
    const ssize_t written = ::write(channel[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[512];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (result == "\x01") return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended abnormally";
  return result == "\x02" ? std::string() : result;
}

class LockedSettings : public testing::HeadlessTest,
                       public ::testing::WithParamInterface<LockCase> {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    headless::SetOtherInstanceRunning(false);
  }
};

TEST_P(LockedSettings, AChangeComesBackAtTheNextStart) {
  const LockCase& c = GetParam();
  if (c.unprivileged && ::geteuid() == 0) {
    const std::optional<std::string> problems = RunUnprivileged(c.lock);
    if (!problems) GTEST_SKIP() << "cannot become the user nobody here";
    EXPECT_EQ(*problems, "");
  } else {
    // Not root: this user is the unprivileged one.
    EXPECT_EQ(RestartKeepsTheChange(c.lock), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockedSettings,
    ::testing::Values(LockCase{"BothWritable", Lock::None, false},
                      LockCase{"ReadOnlyFile", Lock::File, false},
                      LockCase{"ReadOnlyFolder", Lock::Folder, false},
                      LockCase{"ReadOnlyFolderWithoutFile", Lock::FolderWithoutFile, false},
                      LockCase{"BothWritableUnprivileged", Lock::None, true},
                      LockCase{"ReadOnlyFileUnprivileged", Lock::File, true},
                      LockCase{"ReadOnlyFolderUnprivileged", Lock::Folder, true},
                      LockCase{"ReadOnlyFolderWithoutFileUnprivileged", Lock::FolderWithoutFile,
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavik
