// The program's folder, paths, the single-instance claim, and the file checks on Win32.
#include <gtest/gtest.h>

#include "platform/program.h"
#include "platform/win32/handle.h"
#include "platform/win32/path.h"
#include "support.h"

namespace {

using platform::win32::Narrow;
using platform::win32::Widen;
using win32test::TempFolder;

// Puts the file's path together again from the folder, one separator and the last component, so a
// folder that is too short, too long or ends in a separator fails.
TEST(ProgramFolder, IsTheFolderOfThisProgramsFile) {
  wchar_t module[MAX_PATH * 4] = {};
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH * 4);
  ASSERT_GT(length, 0u);
  const std::string folder = platform::ProgramFolder();
  // The length returned by the call excludes the terminating zero, so the string holds just the
  // path.
  const std::wstring file(module, length);
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(Widen(folder) + L"\\" + file.substr(file.find_last_of(L'\\') + 1), file);
  EXPECT_NE(folder.back(), '\\');
}

struct ParentCase {
  const char* name;
  const wchar_t* path;
  const wchar_t* parent;
  // The number of leading characters that make up the root, with its separator; 0 for a relative
  // path.
  std::size_t root;
};

// In "C:\tavik\tavik.exe" the last separator is at index 8, beyond the root's 3 characters, and is
// dropped; in "C:\tavik.exe" it is at index 2, inside the root, and stays. "\\server\share\"
// counts 2 + 6 + 1 + 5 + 1 = 15, and "\\?\C:\" 4 + 3 = 7.
const ParentCase kParentCases[] = {
    {"FileInFolder", L"C:\\tavik\\tavik.exe", L"C:\\tavik", 3},
    {"FileAtDriveRootKeepsSeparator", L"C:\\tavik.exe", L"C:\\", 3},
    {"DeepFolder", L"D:\\a\\b\\c\\x.ini", L"D:\\a\\b\\c", 3},
    {"ShareRootKeepsSeparator", L"\\\\server\\share\\x.exe", L"\\\\server\\share\\", 15},
    {"FolderOnShare", L"\\\\server\\share\\d\\x.exe", L"\\\\server\\share\\d", 15},
    {"LongPathPrefix", L"\\\\?\\C:\\a\\x.exe", L"\\\\?\\C:\\a", 7},
    {"LongPathAtRoot", L"\\\\?\\C:\\x.exe", L"\\\\?\\C:\\", 7},
    {"ForwardSlashes", L"C:/a/x.exe", L"C:/a", 3},
    {"RelativeName", L"x.exe", L"", 0},
    {"RootOfCurrentDrive", L"\\x.exe", L"\\", 1},
};

class Parent : public testing::TestWithParam<ParentCase> {};

TEST_P(Parent, KeepsASeparatorOnlyAtTheRoot) {
  EXPECT_EQ(platform::win32::ParentFolder(GetParam().path), GetParam().parent);
  EXPECT_EQ(platform::win32::RootLength(GetParam().path), GetParam().root);
}

INSTANTIATE_TEST_SUITE_P(Paths, Parent, testing::ValuesIn(kParentCases), win32test::NameOf());

struct JoinCase {
  const char* name;
  const char* folder;
  const char* file;
  const char* joined;
};

// Separators at the joint collapse into one backslash, even where the folder ended in a forward
// slash; slashes further left stay as given. An empty folder adds none, since a leading backslash
// would turn the name into a path from the drive's root.
const JoinCase kJoinCases[] = {
    {"AddsOneSeparator", "C:\\tavik", "tavik.ini", "C:\\tavik\\tavik.ini"},
    {"RootKeepsItsOwn", "C:\\", "tavik.ini", "C:\\tavik.ini"},
    {"TrailingSeparatorNotDoubled", "C:\\tavik\\", "sorbela.dll", "C:\\tavik\\sorbela.dll"},
    {"LeadingSeparatorOfNameDropped", "C:\\tavik", "\\x.ini", "C:\\tavik\\x.ini"},
    {"ForwardSlashCountsAsSeparator", "C:/tavik/", "x.ini", "C:/tavik\\x.ini"},
    {"NoFolderGivesTheName", "", "x.ini", "x.ini"},
};

class Join : public testing::TestWithParam<JoinCase> {};

TEST_P(Join, PutsExactlyOneSeparatorBetween) {
  EXPECT_EQ(platform::JoinPath(GetParam().folder, GetParam().file), GetParam().joined);
}

INSTANTIATE_TEST_SUITE_P(Paths, Join, testing::ValuesIn(kJoinCases), win32test::NameOf());

TEST(PathSeparator, IsBackslash) { EXPECT_EQ(platform::PathSeparator(), '\\'); }

// Mutex names are shared by the whole session, so the process id and the tick count keep test runs
// apart. Two calls with one stem within the same tick give the same name, hence a different stem
// for each test.
std::string UniqueName(const char* stem) {
  return std::string(stem) + "-" + std::to_string(GetCurrentProcessId()) + "-" +
         std::to_string(GetTickCount());
}

// The question is also the claim: the first call answers no and takes the name, so asking twice
// gives different answers, even within one process.
TEST(PreviousInstance, FirstClaimWinsAndIsKept) {
  const std::string name = UniqueName("tavik-test-claim");
  EXPECT_FALSE(platform::PreviousInstanceRunning(name));
  // The claim stays: the same name is now taken, whoever asks.
  EXPECT_TRUE(platform::PreviousInstanceRunning(name));
  const std::wstring mutexName = L"Local\\" + Widen(name);
  // A named mutex exists only while some handle to it is open, so opening it shows that the first
  // call kept its own. The handle closed below is just this extra one.
  HANDLE again = OpenMutexW(SYNCHRONIZE, FALSE, mutexName.c_str());
  EXPECT_NE(again, nullptr) << "the first claim's mutex is gone";
  if (again) CloseHandle(again);
}

// The mutex is created without being owned (FALSE): the existence of the name counts, not who
// holds the lock. The handle stays open until after the question, or the name would be gone.
TEST(PreviousInstance, SeesANameClaimedElsewhere) {
  const std::string name = UniqueName("tavik-test-other");
  const std::wstring mutexName = L"Local\\" + Widen(name);
  HANDLE other = CreateMutexW(nullptr, FALSE, mutexName.c_str());
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(platform::PreviousInstanceRunning(name));
  CloseHandle(other);
}

// Gives each test two real files, one of them read-only, and the path of a third that is not
// created.
class Files : public testing::Test {
 protected:
  void SetUp() override {
    // The full-width letters make the tests pass only if paths are converted to wide characters
    // properly.
    file = folder.Child("settings ＭＳ.ini");
    win32test::WriteBytes(file, "[a]\r\nk=v\r\n");
    missing = folder.Child("missing.ini");
    readOnly = folder.Child("locked.ini");
    win32test::WriteBytes(readOnly, "x");
    SetFileAttributesW(Widen(readOnly).c_str(), FILE_ATTRIBUTE_READONLY);
  }
  void TearDown() override {
    // Windows refuses to delete a file with the read-only attribute through DeleteFileW. TearDown
    // runs before the members are destroyed, so the attribute is gone by the time the folder is.
    SetFileAttributesW(Widen(readOnly).c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  TempFolder folder;
  std::string file, missing, readOnly;
};

TEST_F(Files, ReadingNeedsAFileNotAFolder) {
  EXPECT_TRUE(platform::CanOpenForReading(file));
  EXPECT_TRUE(platform::CanOpenForReading(readOnly));
  EXPECT_FALSE(platform::CanOpenForReading(folder.Path()));
  EXPECT_FALSE(platform::CanOpenForReading(missing));
}

TEST_F(Files, ExistsForFilesAndFolders) {
  EXPECT_TRUE(platform::PathExists(file));
  EXPECT_TRUE(platform::PathExists(folder.Path()));
  EXPECT_FALSE(platform::PathExists(missing));
  EXPECT_FALSE(platform::PathExists(""));
}

// Asking whether a file can be written must not write: both the content and the last write time
// are compared, since rewriting the same bytes would show only in the time.
TEST_F(Files, WritableExistingFileIsLeftAsItWas) {
  WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
  ASSERT_TRUE(GetFileAttributesExW(Widen(file).c_str(), GetFileExInfoStandard, &before));
  EXPECT_TRUE(platform::CanWriteFile(file));
  ASSERT_TRUE(GetFileAttributesExW(Widen(file).c_str(), GetFileExInfoStandard, &after));
  EXPECT_EQ(win32test::ReadBytes(file), "[a]\r\nk=v\r\n");
  EXPECT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);
}

TEST_F(Files, MissingFileInAFolderIsWritableAndNothingIsLeft) {
  EXPECT_TRUE(platform::CanWriteFile(missing));
  EXPECT_FALSE(platform::PathExists(missing));
  // Counting the folder's entries also catches a probe file left under some other name, which the
  // check of the path itself would miss.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(win32test::PathOf(folder.Path()))) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // the two files of SetUp, no probe left behind
}

// Four different obstacles: the read-only attribute, a folder in the file's place, a parent folder
// that does not exist, and an empty path.
TEST_F(Files, NotWritable) {
  EXPECT_FALSE(platform::CanWriteFile(readOnly));
  EXPECT_FALSE(platform::CanWriteFile(folder.Path()));
  EXPECT_FALSE(platform::CanWriteFile(folder.Child("no such folder\\x.ini")));
  EXPECT_FALSE(platform::CanWriteFile(""));
}

struct HoldCase {
  const char* name;
  bool readOnlyFile;
  DWORD share;  // of the other handle; kNotHeld: none is open
  bool busy;
  friend void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }
};

// Zero cannot stand for "no handle", because it is a real share mode, the one that refuses every
// other open.
constexpr DWORD kNotHeld = ~DWORD{0};
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The expected answer depends on what the file itself allows. A holder that shares only reading
// blocks the writing of an ordinary file, so that one is busy; a read-only file could only be read
// anyway, so the same holder does not make it busy.
const HoldCase kHoldCases[] = {
    {"NotHeld", false, kNotHeld, false},
    {"HeldWithoutSharing", false, 0, true},
    {"HeldForReadingOnly", false, FILE_SHARE_READ, true},
    {"HeldSharingEverything", false, kShareAll, false},
    {"ReadOnlyHeldForReadingOnly", true, FILE_SHARE_READ, false},
    {"ReadOnlyHeldWithoutSharing", true, 0, true},
};

class Held : public Files, public testing::WithParamInterface<HoldCase> {};

TEST_P(Held, IsBusyOnlyWhileTheOtherHandleRefusesAnOpen) {
  const HoldCase& c = GetParam();
  const std::string& path = c.readOnlyFile ? readOnly : file;
  platform::win32::UniqueHandle other;
  if (c.share != kNotHeld) {
    // The other handle always asks for reading only; what differs between the rows is what it lets
    // others do.
    other = platform::win32::UniqueHandle(CreateFileW(Widen(path).c_str(), GENERIC_READ, c.share,
                                                      nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(other);
  }
  EXPECT_EQ(platform::FileBusy(path), c.busy);
  // An empty handle replaces the held one, after which the same path must be free in every row.
  other = platform::win32::UniqueHandle();
  EXPECT_FALSE(platform::FileBusy(path));
}

INSTANTIATE_TEST_SUITE_P(Files, Held, testing::ValuesIn(kHoldCases), win32test::NameOf());

// Busy means that another handle refuses the open. These paths fail for other reasons, so an
// answer of no does not mean that the file can be opened.
TEST_F(Files, NeitherAFolderNorAMissingFileIsBusy) {
  EXPECT_FALSE(platform::FileBusy(folder.Path()));
  EXPECT_FALSE(platform::FileBusy(missing));
  EXPECT_FALSE(platform::FileBusy(""));
}

TEST_F(Files, LastWriteTimeGrowsWithAWriteAndIsReadWhileHeld) {
  FILETIME earlier{};
  ULARGE_INTEGER time{};
  // A FILETIME counts steps of 100 nanoseconds since 1601 in two 32-bit halves; the union splits
  // the 64-bit number into them.
  time.QuadPart = 130000000000000000ull;  // in 2012
  earlier.dwLowDateTime = time.LowPart;
  earlier.dwHighDateTime = time.HighPart;
  {
    // The right to write attributes is enough for setting the time. The block closes the handle
    // before the time is read back.
    platform::win32::UniqueHandle handle(CreateFileW(Widen(file).c_str(), FILE_WRITE_ATTRIBUTES,
                                                     kShareAll, nullptr, OPEN_EXISTING, 0,
                                                     nullptr));
    ASSERT_TRUE(handle);
    ASSERT_TRUE(SetFileTime(handle.get(), nullptr, nullptr, &earlier));
  }
  EXPECT_EQ(platform::LastWriteTime(file), static_cast<std::int64_t>(time.QuadPart));
  win32test::WriteBytes(missing, "[a]\r\n");
  // Share mode 0 refuses any further open for reading or writing, so the time has to be obtained
  // without one.
  platform::win32::UniqueHandle holder(
      CreateFileW(Widen(missing).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(holder);
  const auto written = platform::LastWriteTime(missing);
  ASSERT_TRUE(written.has_value());
  EXPECT_GT(*written, static_cast<std::int64_t>(time.QuadPart));
  EXPECT_FALSE(platform::LastWriteTime(folder.Child("nothing.ini")).has_value());
}

// Three levels are missing at first and one call creates them all. Repeating it succeeds, a
// trailing separator is accepted, and a file standing where a parent folder is needed makes it
// fail.
TEST_F(Files, MakeFoldersCreatesParentsAndAcceptsExisting) {
  const std::string deep = folder.Child("a\\b c\\ゴシック");
  EXPECT_TRUE(platform::MakeFolders(deep));
  EXPECT_TRUE(platform::win32::IsFolder(Widen(deep)));
  EXPECT_TRUE(platform::MakeFolders(deep));
  EXPECT_TRUE(platform::MakeFolders(folder.Child("d\\e\\")));
  EXPECT_TRUE(platform::win32::IsFolder(Widen(folder.Child("d\\e"))));
  EXPECT_FALSE(platform::MakeFolders(file + "\\below a file"));
}

TEST(UserSettingsFolder, IsTheRoamingApplicationDataFolderPlusTheName) {
  wchar_t appData[MAX_PATH * 2] = {};
  // The call returns 0 when the variable is not set; the test stops there, having nothing to
  // compare with.
  ASSERT_GT(GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH * 2), 0u);
  EXPECT_EQ(platform::UserSettingsFolder("tavik"), Narrow(appData) + "\\tavik");
}

}  // namespace
