// The profile service on the system's functions: the ANSI code page, and the Unicode file a
// text outside it calls for. Run under LANG=ja_JP.UTF-8 (code page 932).
#include <gtest/gtest.h>

#include <vector>

#include "platform/profile.h"
#include "support.h"

namespace {

using win32test::ReadBytes;
using win32test::TempFolder;

// The two bytes that open a UTF-16 file in little-endian order.
const std::string kByteOrderMark = "\xFF\xFE";

// The expectations on code page 932 hold nowhere else. A skip in SetUp also keeps the test body
// from running, and the fixtures derived from this one inherit it.
class Profile : public testing::Test {
 protected:
  void SetUp() override {
    if (GetACP() != 932) GTEST_SKIP() << "needs code page 932 (LANG=ja_JP.UTF-8), has " << GetACP();
  }
  TempFolder folder;
};

struct PrepareCase {
  const char* name;
  std::vector<std::string> texts;
  bool unicodeFile;
};

// A conversion to the code page may quietly put a similar plain letter in place of an accented
// one, such as e for é, and still look successful. The accent rows demand that such a text counts
// as not fitting.
const PrepareCase kPrepareCases[] = {
    {"AccentForcesUnicode", {"Café"}, true},
    {"LoneAccentForcesUnicode", {"é"}, true},
    {"UmlautHasNoBestFitEscape", {"Köln"}, true},
    {"EuroSignForcesUnicode", {"€"}, true},
    {"JapaneseFitsTheCodePage", {"ＭＳ ゴシック"}, false},
    {"AsciiFitsTheCodePage", {"Arial", "12", "True"}, false},
    {"OneTextOutsideIsEnough", {"ＭＳ ゴシック", "Arial", "é"}, true},
    {"NoTextsNoFile", {}, false},
};

class Prepare : public Profile, public testing::WithParamInterface<PrepareCase> {};

// The system's profile functions write Unicode only into a file that is already Unicode, so the
// file has to exist with its mark before the first value is written. The mark alone is expected in
// it; if all the texts fit, no file may appear.
TEST_P(Prepare, CreatesAUnicodeFileOnlyWhenATextDoesNotFit) {
  const std::string path = folder.Child("new.ini");
  platform::PrepareProfileFor(path, GetParam().texts);
  if (GetParam().unicodeFile) {
    EXPECT_EQ(ReadBytes(path), kByteOrderMark);
  } else {
    EXPECT_FALSE(std::filesystem::exists(win32test::PathOf(path)));
  }
}

INSTANTIATE_TEST_SUITE_P(Profile, Prepare, testing::ValuesIn(kPrepareCases), win32test::NameOf());

// "Café" would call for a Unicode file if this one were new. The bytes are compared whole, so
// neither a mark nor a conversion may be added to existing settings.
TEST_F(Profile, ExistingFileIsNeverTouched) {
  const std::string path = folder.Child("old.ini");
  const std::string bytes = "[Settings]\r\nFontName=Arial\r\n";
  win32test::WriteBytes(path, bytes);
  platform::PrepareProfileFor(path, {"Café"});
  EXPECT_EQ(ReadBytes(path), bytes);
}

// A file of zero bytes counts as existing too, so it gets no mark even for a text outside the code
// page.
TEST_F(Profile, EmptyExistingFileIsNeverTouched) {
  const std::string path = folder.Child("empty.ini");
  win32test::WriteBytes(path, "");
  platform::PrepareProfileFor(path, {"é"});
  EXPECT_EQ(ReadBytes(path), "");
}

struct ValueCase {
  const char* name;
  std::string value;
};

const ValueCase kUnicodeValues[] = {
    {"AccentAndJapanese", "Café ＭＳ ゴシック"},
    {"Greek", "Ωμέγα"},
    {"Japanese", "日本語のパネル"},
    {"Ascii", "Arial"},
};

class UnicodeFile : public Profile, public testing::WithParamInterface<ValueCase> {};

TEST_P(UnicodeFile, KeepsValuesTheCodePageCannotHold) {
  const std::string path = folder.Child("unicode.ini");
  // The file is prepared with a fixed text and not with the row's value. The Ascii and Japanese
  // rows fit the code page and would otherwise get no Unicode file to test.
  platform::PrepareProfileFor(path, {"Café ＭＳ ゴシック"});
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "FontName", GetParam().value));
  // The second write makes the system change a file that already holds a value, so the checks
  // below cover more than the first write.
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Size", "300"));
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "FontName"), GetParam().value);
  // Section and key are written as "Settings" and "Size" but found in lower case, as the lookup
  // ignores case.
  EXPECT_EQ(platform::ReadProfileString(path, "settings", "size"), "300");
  // Still UTF-16 after the system rewrote it.
  EXPECT_EQ(ReadBytes(path).substr(0, 2), kByteOrderMark);
}

INSTANTIATE_TEST_SUITE_P(Profile, UnicodeFile, testing::ValuesIn(kUnicodeValues),
                         win32test::NameOf());

TEST_F(Profile, NewFileWithoutPreparationIsInTheCodePage) {
  const std::string path = folder.Child("ansi.ini");
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "FontName", "ＭＳ ゴシック"));
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "FontName"), "ＭＳ ゴシック");
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.substr(0, 2), kByteOrderMark);
  // "Ｍ" in code page 932.
  EXPECT_NE(bytes.find("\x82\x6C"), std::string::npos);
}

TEST_F(Profile, ReplacingAValueKeepsTheOthers) {
  const std::string path = folder.Child("keys.ini");
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Left", "100"));
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Top", "200"));
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Left", "-50"));
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Left"), "-50");
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Top"), "200");
}

TEST_F(Profile, MissingFileSectionOrKeyReadsEmpty) {
  const std::string path = folder.Child("some.ini");
  // This read has to come before the write below, which creates the file; it is the case of the
  // missing file.
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Left"), "");
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Left", "1"));
  EXPECT_EQ(platform::ReadProfileString(path, "Other", "Left"), "");
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Right"), "");
}

// The system's profile functions take a bare file name to mean the Windows folder. The service has
// to resolve it against the current folder first, so the test makes the temporary folder current
// and looks for the file there.
TEST_F(Profile, RelativePathIsTheCurrentFolderNotTheWindowsFolder) {
  wchar_t previous[MAX_PATH * 2] = {};
  GetCurrentDirectoryW(MAX_PATH * 2, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(win32test::PathOf(folder.Path()).c_str()));
  const bool written = platform::WriteProfileString("relative.ini", "Settings", "Key", "v");
  // The old folder is restored before anything is asserted, because a failing ASSERT returns at
  // once and would leave later tests in the temporary folder, which Windows cannot remove while it
  // is current.
  SetCurrentDirectoryW(previous);
  ASSERT_TRUE(written);
  EXPECT_TRUE(std::filesystem::exists(win32test::PathOf(folder.Child("relative.ini"))));
  EXPECT_EQ(platform::ReadProfileString(folder.Child("relative.ini"), "Settings", "Key"), "v");
}

}  // namespace
