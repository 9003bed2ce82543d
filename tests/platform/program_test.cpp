// Paths, files and folders, and the single-instance claim, as the programs see them.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/program.h"
#include "test_files.h"

namespace {

using platform_test::TempFolder;

// '|' stands for the backend's separator.
std::string WithSeparator(std::string text) {
  // text is a copy, so changing it in place leaves the caller's string alone.
  for (char& c : text)
    if (c == '|') c = platform::PathSeparator();
  return text;
}

// A separator is added only where the folder does not already end in one, so "a" and "a|" give the
// same path.
TEST(Program, JoinPathPutsOneSeparatorBetween) {
  const struct {
    const char *folder, *name, *expected;
  } rows[] = {{"a", "b.ini", "a|b.ini"},
              {"a|", "b.ini", "a|b.ini"},
              {"a|b", "c", "a|b|c"}};
  for (const auto& row : rows)
    EXPECT_EQ(platform::JoinPath(WithSeparator(row.folder), row.name),
              WithSeparator(row.expected))
        << row.folder << " + " << row.name;
}

TEST(Program, ProgramFolderHoldsTheRunningProgram) {
  const std::string folder = platform::ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(platform::PathExists(folder));
  // A folder exists but does not count as a file to read, which sets this check apart from
  // PathExists.
  EXPECT_FALSE(platform::CanOpenForReading(folder));
}

TEST(Program, FileFactsByKindOfPath) {
  TempFolder folder;
  const std::string file = folder.In("settings.ini");
  platform_test::WriteWholeFile(file, "[A]\n");
  // For a missing file, writable means it could be created: true when its folder exists, false
  // when the folder is missing too. A folder itself is neither readable nor writable as a file.
  const struct {
    const char* what;
    std::string path;
    bool exists, readable, writable;
  } rows[] = {
      {"file", file, true, true, true},
      {"folder", platform_test::Utf8(folder.path()), true, false, false},
      {"missing file", folder.In("missing.ini"), false, false, true},
      {"file in missing folder", folder.In("none") + WithSeparator("|x.ini"), false, false, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(platform::PathExists(row.path), row.exists) << row.what;
    EXPECT_EQ(platform::CanOpenForReading(row.path), row.readable) << row.what;
    EXPECT_EQ(platform::CanWriteFile(row.path), row.writable) << row.what;
  }
  EXPECT_EQ(platform_test::ReadWholeFile(file), "[A]\n");  // the checks changed nothing
  // Asking whether missing.ini can be written must not leave it behind, so settings.ini is still
  // the only entry.
  EXPECT_EQ(folder.Names().size(), 1u);
}

// Read-only (no write bits; under Windows the read-only attribute) whoever runs the test: the
// settings file a user locked stays locked for root too.
TEST(Program, AReadOnlyFileCannotBeWrittenAndItsWritableCopyCan) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string locked = folder.In("locked.ini");
  platform_test::WriteWholeFile(locked, "[A]\nx=1\n");
  const fs::perms writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  // Takes away the write bits and leaves the others, so the file can still be read for the copy.
  fs::permissions(platform_test::PathOf(locked), writeBits, fs::perm_options::remove);
  EXPECT_FALSE(platform::CanWriteFile(locked));

  const std::string copy = folder.In("copy.ini");
  // The copy takes the content but not the read-only state.
  ASSERT_TRUE(platform::CopyFileWritable(locked, copy));
  EXPECT_TRUE(platform::CanWriteFile(copy));
  EXPECT_EQ(platform_test::ReadWholeFile(copy), "[A]\nx=1\n");
  EXPECT_FALSE(platform::CanWriteFile(locked));  // the original stays locked
  // A file already there is left as it is.
  platform_test::WriteWholeFile(copy, "mine");
  EXPECT_FALSE(platform::CopyFileWritable(locked, copy));
  EXPECT_EQ(platform_test::ReadWholeFile(copy), "mine");
  // A missing source must fail without leaving an empty target behind.
  EXPECT_FALSE(platform::CopyFileWritable(folder.In("missing.ini"), folder.In("other.ini")));
  EXPECT_FALSE(platform::PathExists(folder.In("other.ini")));
  // Made writable again because Windows refuses to delete a read-only file.
  fs::permissions(platform_test::PathOf(locked), fs::perms::owner_write, fs::perm_options::add);
}

TEST(Program, MakeFoldersCreatesParentsToo) {
  TempFolder folder;
  // None of the three levels exists yet, so one call has to create them all.
  const std::string nested = folder.In("a") + WithSeparator("|b|c");
  EXPECT_TRUE(platform::MakeFolders(nested));
  EXPECT_TRUE(platform::PathExists(nested));
  EXPECT_TRUE(platform::MakeFolders(nested));  // already there
  // x.ini does not exist; it counts as writable only because its folder now does.
  EXPECT_TRUE(platform::CanWriteFile(platform::JoinPath(nested, "x.ini")));
}

TEST(Program, UserSettingsFolderEndsWithTheAppName) {
  const std::string folder = platform::UserSettingsFolder("tavik-test-app");
  ASSERT_FALSE(folder.empty());
  const std::string tail = WithSeparator("|tavik-test-app");
  // Without this check a shorter folder would make the unsigned subtraction below wrap round, and
  // substr would throw.
  ASSERT_GE(folder.size(), tail.size());
  EXPECT_EQ(folder.substr(folder.size() - tail.size()), tail);
}

TEST(Program, FirstClaimOnANameHoldsIt) {
  // A random name keeps a claim held by another run of the tests from spoiling the first answer.
  const std::string name = "tavik-test-" + std::to_string(std::random_device{}());
  // Asking is also claiming: the first call finds the name free and takes it, so the second, in
  // the same process, reports it as held. The order of these lines matters. The last call shows
  // that a longer name with the same beginning is a separate claim.
  EXPECT_FALSE(platform::PreviousInstanceRunning(name));
  EXPECT_TRUE(platform::PreviousInstanceRunning(name));
  EXPECT_FALSE(platform::PreviousInstanceRunning(name + "-other"));
}

}  // namespace
