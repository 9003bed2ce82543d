// The program's system side on a Linux desktop: file names, the single-instance lock file
// across processes, the out-of-memory mark.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "platform/memory.h"
#include "platform/program.h"

namespace {

namespace fs = std::filesystem;

// Just the final extension goes: "two.dots.dll" keeps its inner dot, and ".hidden", whose one dot
// leads the name, stays whole.
TEST(ProgramFileName, DropsTheWindowsExtension) {
  const struct {
    const char *windows, *native;
  } rows[] = {{"sorbela.dll", "sorbela"}, {"tavik.exe", "tavik"}, {"plain", "plain"},
              {"two.dots.dll", "two.dots"}, {".hidden", ".hidden"}};
  for (const auto& row : rows) EXPECT_EQ(platform::ProgramFileName(row.windows), row.native);
}

// Sets an environment variable for the life of the object (none: unset), then restores it.
class ScopedEnv {
 public:
  // The name is kept as a bare pointer, so it must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before the change, since setenv may invalidate the pointer getenv
    // gave.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    // A variable that was set but empty comes back empty, not unset: the optional tells the two
    // apart.
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ScratchFolder {
 public:
  ScratchFolder() {
    path_ = fs::temp_directory_path() / ("tavik-gtk-" + std::to_string(std::random_device{}()));
    fs::create_directories(path_);
    // The mode of a new folder depends on the umask, so it is set outright to the owner's alone.
    fs::permissions(path_, fs::perms::owner_all);
  }
  ~ScratchFolder() {
    // With an error code, remove_all reports a failed deletion there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A fresh name for each test matters because a claim made in this process outlasts the call that
// made it.
std::string UniqueName() { return "tavik-test-" + std::to_string(std::random_device{}()); }

// The lock file's name: one per name and display (these tests run on a display ":N").
std::string LockFileName(const std::string& name) {
  // With DISPLAY ":1" the name "a" gives "a@:1.lock"; with none set, "a@.lock".
  const char* display = std::getenv("DISPLAY");
  return name + "@" + (display ? display : "") + ".lock";
}

// Runs the claim in a process of its own and answers what it saw; the child ends right
// after, so whatever it held is let go.
bool ClaimInAnotherProcess(const std::string& name) {
  const pid_t child = ::fork();
  // _exit skips the exit handlers and stream buffers copied from the parent, so test output is not
  // flushed twice. The claim's answer travels as the exit code: 1 for held, 0 for free.
  if (child == 0) ::_exit(platform::PreviousInstanceRunning(name) ? 1 : 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return WEXITSTATUS(status) == 1;
}

TEST(SingleInstance, TheLockFileStandsInTheRuntimeFolder) {
  ScratchFolder runtime;
  // Declared after the folder, so destroyed first: the variable is restored before the folder it
  // names is deleted.
  ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().string());
  const std::string name = UniqueName();
  EXPECT_FALSE(platform::PreviousInstanceRunning(name));
  const fs::path lock = runtime.path() / LockFileName(name);
  EXPECT_TRUE(fs::is_regular_file(lock));
  // Only its user may open it, so no one else can hold the name.
  EXPECT_EQ(fs::status(lock).permissions() & (fs::perms::group_all | fs::perms::others_all),
            fs::perms::none);
}

TEST(SingleInstance, AnotherProcessSeesTheClaim) {
  ScratchFolder runtime;
  ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().string());
  const std::string name = UniqueName();
  EXPECT_FALSE(ClaimInAnotherProcess(name)) << "no one holds it yet";
  // The asking is itself the claim: this call answers false and takes the name, which is why the
  // next child sees it held.
  EXPECT_FALSE(platform::PreviousInstanceRunning(name)) << "the child's end let it go";
  EXPECT_TRUE(ClaimInAnotherProcess(name)) << "this process holds it now";
  EXPECT_FALSE(ClaimInAnotherProcess(name + "-other"));
}

TEST(SingleInstance, WithoutARuntimeFolderAPrivateOneUnderTmp) {
  ScopedEnv env("XDG_RUNTIME_DIR", std::nullopt);
  const std::string name = UniqueName();
  EXPECT_FALSE(platform::PreviousInstanceRunning(name));
  EXPECT_TRUE(ClaimInAnotherProcess(name));
  const fs::path folder = "/tmp/tavik-" + std::to_string(::getuid());
  struct stat info {};
  // lstat does not follow a symbolic link, so a link in the folder's place would fail the
  // directory check below.
  ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, ::getuid());
  const fs::path lock = folder / LockFileName(name);
  EXPECT_TRUE(fs::is_regular_file(lock));
  std::error_code ignored;
  // Only the lock goes; the folder is shared by all of this user's runs.
  fs::remove(lock, ignored);
}

TEST(SingleInstance, ARelativeRuntimeFolderIsNotUsed) {
  ScratchFolder cwd;
  const fs::path before = fs::current_path();
  // From here "." means the scratch folder, so a lock made through the relative path would show up
  // there.
  fs::current_path(cwd.path());
  {
    ScopedEnv env("XDG_RUNTIME_DIR", std::string("."));
    const std::string name = UniqueName();
    EXPECT_FALSE(platform::PreviousInstanceRunning(name));
    EXPECT_FALSE(fs::exists(cwd.path() / LockFileName(name)));
    std::error_code ignored;
    fs::remove(fs::path("/tmp/tavik-" + std::to_string(::getuid())) / LockFileName(name),
               ignored);
  }
  // The old directory must be back before cwd is destroyed, or the process would stand in a
  // deleted folder.
  fs::current_path(before);
}

TEST(OutOfMemoryMark, PutsTheProcessFirstInLine) {
  const pid_t child = ::fork();
  // The mark is set in a child, so the test runner keeps its own score. 1000 is the kernel's
  // highest value; a file that cannot be opened or read counts as failure.
  if (child == 0) {
    platform::PutFirstInLineForOutOfMemory();
    FILE* file = std::fopen("/proc/self/oom_score_adj", "r");
    int score = 0;
    const bool read = file && std::fscanf(file, "%d", &score) == 1;
    if (file) std::fclose(file);
    ::_exit(read && score == 1000 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(UserSettingsFolder, FollowsXdgConfigHome) {
  {
    ScopedEnv config("XDG_CONFIG_HOME", std::string("/cfg/here"));
    EXPECT_EQ(platform::UserSettingsFolder("tavik"), "/cfg/here/tavik");
  }
  {
    // A relative XDG_CONFIG_HOME is passed over for .config under HOME; with neither variable set,
    // the answer is an empty string.
    ScopedEnv config("XDG_CONFIG_HOME", std::string("relative"));
    ScopedEnv home("HOME", std::string("/home/someone"));
    EXPECT_EQ(platform::UserSettingsFolder("tavik"), "/home/someone/.config/tavik");
  }
  {
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    EXPECT_EQ(platform::UserSettingsFolder("tavik"), "");
  }
}

}  // namespace
