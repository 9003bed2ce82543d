// The portable INI file byte for byte: what a write changes, what it leaves, and how the
// file is replaced.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/inifile.h"
#include "test_files.h"

namespace {

using platform_test::ReadWholeFile;
using platform_test::TempFolder;
using platform_test::TestName;
using platform_test::WriteWholeFile;

// Checks platform::inifile in two ways: through tables of strings held in memory and through real
// files on disk. The table rows go to WriteInto, ReadFrom and IsUtf8WithoutBom, so every expected
// byte is spelled out in the row and no file is touched. The IniFile tests at the end call Write
// and Read on paths inside a TempFolder that each test makes for itself, so none depends on what
// another left behind. Each row's name becomes the suffix of its test and is what a failure
// prints.
struct WriteRow {
  std::string name;
  // Found by argument-dependent lookup. Without it GoogleTest would print the row as a dump of its
  // raw bytes.
  friend void PrintTo(const WriteRow& row, std::ostream* out) { *out << row.name; }
  std::string before;
  std::string section, key, value;
  std::string after;
};

class IniWriteTest : public ::testing::TestWithParam<WriteRow> {};

// No newline argument is passed, so content without a line ending of its own gets the default, a
// line feed, as the new_content row expects.
TEST_P(IniWriteTest, ChangesOnlyWhatItMust) {
  const WriteRow& row = GetParam();
  EXPECT_EQ(platform::inifile::WriteInto(row.before, row.section, row.key, row.value), row.after);
}

// A std::string rather than a literal, so that the rows can join it to their text with +.
const std::string kBom = "\xEF\xBB\xBF";

// A replaced line keeps the file's spelling of the key but loses the blanks around the equals
// sign: "size\t= 120" becomes "size=90". A new key goes straight after the section's last key,
// ahead of trailing comments and blank lines, or after the header if there is no key. A new
// section is set off by one blank line, and one already there is used. A value ends at its first
// line break, so "2\r\n[B]\ny=3" writes x=2 and cannot add a section.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniWriteTest,
    ::testing::ValuesIn(std::vector<WriteRow>{
        {"replace_keeps_every_other_byte",
         "; made by hand\n\n[Meter]\n  Color =  255 ; red\nsize\t= 120\n\n[Other]\nk=v\n",
         "meter", "SIZE", "90",
         "; made by hand\n\n[Meter]\n  Color =  255 ; red\nsize=90\n\n[Other]\nk=v\n"},
        {"replace_keeps_crlf", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "3", "[A]\r\nx=3\r\ny=2\r\n"},
        {"append_after_last_key", "[A]\nx=1\n; note\n\n[B]\ny=2\n", "A", "z", "3",
         "[A]\nx=1\nz=3\n; note\n\n[B]\ny=2\n"},
        {"append_with_crlf", "[A]\r\nx=1\r\n\r\n[B]\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\n"},
        {"append_to_section_without_keys", "[A]\n\n[B]\ny=2\n", "a", "z", "3",
         "[A]\nz=3\n\n[B]\ny=2\n"},
        {"append_after_unterminated_last_line", "[A]\nx=1", "A", "z", "3", "[A]\nx=1\nz=3\n"},
        {"new_section_after_blank_line", "[A]\r\nx=1\r\n", "B", "y", "2",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"new_section_after_existing_blank", "[A]\nx=1\n\n", "B", "y", "2",
         "[A]\nx=1\n\n[B]\ny=2\n"},
        {"new_section_after_unterminated_line", "[A]\nx=1", "B", "y", "2",
         "[A]\nx=1\n\n[B]\ny=2\n"},
        {"new_content", "", "A", "x", "1", "[A]\nx=1\n"},
        {"lines_before_first_section_kept", "x=0\n[A]\nx=1\n", "A", "x", "5",
         "x=0\n[A]\nx=5\n"},
        {"first_of_duplicate_keys", "[A]\nx=1\nX=2\n", "A", "x", "9", "[A]\nx=9\nX=2\n"},
        {"key_spelling_kept", "[A]\nFontName=a\n", "A", "fontname", "b", "[A]\nFontName=b\n"},
        {"comment_is_not_replaced", "[A]\n;x=1\n", "A", "x", "2", "[A]\nx=2\n;x=1\n"},
        {"value_cut_at_newline", "[A]\nx=1\n", "A", "x", "2\r\n[B]\ny=3", "[A]\nx=2\n"},
        {"bom_kept", kBom + "[A]\nx=1\n", "A", "x", "2", kBom + "[A]\nx=2\n"},
        {"bom_only", kBom, "A", "x", "2", kBom + "[A]\nx=2\n"},
        {"utf8_value", "[A]\nx=1\n", "A", "x", "ＭＳ ゴシック", "[A]\nx=ＭＳ ゴシック\n"},
        {"header_with_blanks", "  [ A ]  \nx=1\n", "A", "x", "2", "  [ A ]  \nx=2\n"},
        {"empty_key_changes_nothing", "[A]\nx=1\n", "A", "", "2", "[A]\nx=1\n"},
        // A last line cut after its CR: the CR ends the line, not the one written after it.
        {"append_after_lone_cr", "[A]\r\nx=1\r", "A", "z", "3", "[A]\r\nx=1\r\nz=3\r\n"},
        {"new_section_after_lone_cr", "[A]\r\n]\n\r", "B", "Size", "1",
         "[A]\r\n]\n\r\n[B]\r\nSize=1\r\n"},
        {"new_section_after_key_and_lone_cr", "[A]\nx=1\r", "B", "y", "2",
         "[A]\nx=1\n\n[B]\ny=2\n"},
    }),
    [](const auto& info) { return TestName(info.param.name); });

// The line ending asked for goes to a file that has none yet; one with its own keeps it.
struct NewlineRow {
  std::string name;
  friend void PrintTo(const NewlineRow& row, std::ostream* out) { *out << row.name; }
  std::string before;
  // Borrowed, not owned: the rows point it at one of the library's two newline constants.
  const char* newline;
  std::string after;
};

class IniNewlineTest : public ::testing::TestWithParam<NewlineRow> {};

TEST_P(IniNewlineTest, OnlyANewFileTakesTheOneAskedFor) {
  const NewlineRow& row = GetParam();
  EXPECT_EQ(platform::inifile::WriteInto(row.before, "A", "x", "1", row.newline), row.after);
}

using platform::inifile::kUnixNewline;
using platform::inifile::kWindowsNewline;

// An ending found in the content wins over the argument, even when it only closes a blank first
// line. "[A]" alone has none, so the requested CRLF both ends the header and follows the new key.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniNewlineTest,
    ::testing::ValuesIn(std::vector<NewlineRow>{
        {"new_file_crlf", "", kWindowsNewline, "[A]\r\nx=1\r\n"},
        {"new_file_lf", "", kUnixNewline, "[A]\nx=1\n"},
        {"bom_only_crlf", kBom, kWindowsNewline, kBom + "[A]\r\nx=1\r\n"},
        {"lf_file_keeps_lf", "[B]\ny=2\n", kWindowsNewline, "[B]\ny=2\n\n[A]\nx=1\n"},
        {"blank_first_line_lf", "\n[A]\n", kWindowsNewline, "\n[A]\nx=1\n"},
        {"crlf_file_keeps_crlf", "[A]\r\ny=2\r\n", kUnixNewline, "[A]\r\ny=2\r\nx=1\r\n"},
        {"one_unterminated_line", "[A]", kWindowsNewline, "[A]\r\nx=1\r\n"},
    }),
    [](const auto& info) { return TestName(info.param.name); });

struct ReadRow {
  std::string name;
  friend void PrintTo(const ReadRow& row, std::ostream* out) { *out << row.name; }
  std::string content;
  std::string section, key;
  std::string expected;
};

class IniReadTest : public ::testing::TestWithParam<ReadRow> {};

// An absent key and a line without an equals sign both read as an empty string, so an expected ""
// means that nothing was found.
TEST_P(IniReadTest, FindsTheValue) {
  const ReadRow& row = GetParam();
  EXPECT_EQ(platform::inifile::ReadFrom(row.content, row.section, row.key), row.expected);
}

// 1022 bytes, then a two-byte character that would end past the 1023rd byte.
const std::string kLongUtf8 = std::string(1022, 'a') + "\xC3\xA9" + "tail";

// The search goes on into a later section of the same name, compared without regard to case: x is
// missing from [A], 2 in [B] is passed over, and [a] gives 3. Quotes come off before the length
// limit applies: 1100 letters in quotes yield 1023 letters, where cutting first would spend one
// byte on the opening quote.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniReadTest,
    ::testing::ValuesIn(std::vector<ReadRow>{
        {"bom_skipped", kBom + "[A]\nx=1\n", "A", "x", "1"},
        {"crlf", "[A]\r\nx=1\r\n", "A", "x", "1"},
        {"no_final_newline", "[A]\nx=1", "A", "x", "1"},
        {"second_section_of_same_name", "[A]\ny=1\n[B]\nx=2\n[a]\nx=3\n", "A", "x", "3"},
        {"before_first_section_ignored", "x=0\n[A]\n", "A", "x", ""},
        {"equals_in_value", "[A]\nx=a=b\n", "A", "x", "a=b"},
        {"line_without_equals", "[A]\nx\n", "A", "x", ""},
        {"cut_at_character_boundary", "[A]\nx=" + kLongUtf8 + "\n", "A", "x",
         std::string(1022, 'a')},
        {"quotes_then_cut", "[A]\nx=\"" + std::string(1100, 'b') + "\"\n", "A", "x",
         std::string(1023, 'b')},
        {"utf8_key_and_value", "[A]\nＭＳ=ゴシック\n", "A", "ＭＳ", "ゴシック"},
        {"empty_section_name", "[]\nx=1\n", "", "x", ""},
    }),
    [](const auto& info) { return TestName(info.param.name); });

struct EncodingRow {
  std::string name;
  friend void PrintTo(const EncodingRow& row, std::ostream* out) { *out << row.name; }
  std::string bytes;
  // False does not mean damaged: plain ASCII, empty content and UTF-8 with a byte order mark are
  // false too. True needs at least one valid multi-byte character and no mark.
  bool utf8WithoutBom;
};

class IniEncodingTest : public ::testing::TestWithParam<EncodingRow> {};

TEST_P(IniEncodingTest, TellsUtf8WithoutBomFromEverythingElse) {
  EXPECT_EQ(platform::inifile::IsUtf8WithoutBom(GetParam().bytes), GetParam().utf8WithoutBom);
}

// The UTF-16 rows pass a length of 8 because a string built from the bare literal would stop at
// its first zero byte. In the Shift-JIS rows, 0x83 cannot begin a UTF-8 character, and 0xD2 can
// but 0xD3 cannot continue it. The overlong, surrogate and beyond_unicode rows have well-formed
// lead and continuation bytes, so a check of the bit patterns alone would accept them.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniEncodingTest,
    ::testing::ValuesIn(std::vector<EncodingRow>{
        {"notepad_utf8", "[Setting]\r\nPanelName=メモリ計\r\n[メモ]\r\n備考=日本語のメモ\r\n", true},
        {"four_byte_character", "[A]\nx=\xF0\x9F\x98\x80\n", true},
        {"plain_ascii", "[Setting]\r\nPanelName=Vantel\r\n", false},
        {"empty", "", false},
        {"utf8_with_bom", kBom + "[A]\nx=メモ\n", false},
        // "メモ" in Shift-JIS, and the same with half-width katakana.
        {"shift_jis", "[A]\r\nx=\x83\x81\x83\x82\r\n", false},
        {"shift_jis_half_width", "[A]\r\nx=\xD2\xD3\r\n", false},
        {"utf16le_with_bom", std::string("\xFF\xFE[\0A\0]\0", 8), false},
        {"utf16be_with_bom", std::string("\xFE\xFF\0[\0A\0]", 8), false},
        {"overlong_slash", "x=\xC0\xAF", false},
        {"overlong_three_bytes", "x=\xE0\x80\xAF", false},
        {"surrogate", "x=\xED\xA0\x80", false},
        {"beyond_unicode", "x=\xF4\x90\x80\x80", false},
        {"cut_at_the_end", "x=\xE3\x83", false},
        {"stray_continuation", "x=\x80", false},
    }),
    [](const auto& info) { return TestName(info.param.name); });

// The second write works on the result of the first, so one file goes through both a replacement
// and an append, and its CRLF endings must survive both.
TEST(IniFile, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string path = folder.In("settings.ini");
  WriteWholeFile(path, "; keep\r\n[A]\r\nx=1\r\n");
  ASSERT_TRUE(platform::inifile::Write(path, "A", "x", "2"));
  ASSERT_TRUE(platform::inifile::Write(path, "A", "y", "3"));
  EXPECT_EQ(ReadWholeFile(path), "; keep\r\n[A]\r\nx=2\r\ny=3\r\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.ini"});
}

// The file name is not ASCII, so this also covers the path's conversion on the way to the file
// system. The read uses the other case for section and key.
TEST(IniFile, WriteCreatesAMissingFileWithLineFeeds) {
  TempFolder folder;
  const std::string path = folder.In("設定.ini");
  ASSERT_TRUE(platform::inifile::Write(path, "A", "x", "1"));
  EXPECT_EQ(ReadWholeFile(path), "[A]\nx=1\n");
  EXPECT_EQ(platform::inifile::Read(path, "a", "X"), "1");
}

// Read has no separate failure result: a caller cannot tell a missing file from a missing key.
TEST(IniFile, MissingFileOrFolderReadsEmpty) {
  TempFolder folder;
  EXPECT_EQ(platform::inifile::Read(folder.In("none.ini"), "A", "x"), "");
  EXPECT_EQ(platform::inifile::Read(folder.In("none") + "/x.ini", "A", "x"), "");
  EXPECT_EQ(platform::inifile::Read(folder.In(""), "A", "x"), "");  // a folder
}

// The old content has to survive a failure that comes before the replacement, and the obstacle
// must not be cleared away to make room.
TEST(IniFile, FailedWriteLeavesTheOldFileAsItWas) {
  TempFolder folder;
  const std::string path = folder.In("settings.ini");
  const std::string old = "[A]\r\nx=1\r\n";
  WriteWholeFile(path, old);
  // Something else holds the name the new content would be written to first.
  const std::string blocker = path + ".tmp";
  std::filesystem::create_directory(platform_test::PathOf(blocker));
  // Makes the directory non-empty, so that a plain remove, which does delete an empty directory,
  // cannot free the name.
  WriteWholeFile(blocker + "/inside", "x");

  EXPECT_FALSE(platform::inifile::Write(path, "A", "x", "2"));
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(ReadWholeFile(blocker + "/inside"), "x");
}

// On POSIX systems, renaming over a file needs write permission on the folder, not on the file. A
// replacement by rename would therefore go through here unless Write itself heeds the file's
// permissions.
TEST(IniFile, ReadOnlyFileIsLeftAlone) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string path = folder.In("settings.ini");
  WriteWholeFile(path, "[A]\nx=1\n");
  const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(platform_test::PathOf(path), writable, fs::perm_options::remove);

  EXPECT_FALSE(platform::inifile::Write(path, "A", "x", "2"));
  EXPECT_EQ(ReadWholeFile(path), "[A]\nx=1\n");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.ini"});
  // Windows refuses to delete a read-only file, so the permission is given back before the folder
  // goes away. The checks above are EXPECT, not ASSERT, so this line runs even when they fail.
  fs::permissions(platform_test::PathOf(path), fs::perms::owner_write, fs::perm_options::add);
}

TEST(IniFile, WriteKeepsTheFilePermissions) {
  namespace fs = std::filesystem;
  TempFolder folder;
  const std::string path = folder.In("settings.ini");
  WriteWholeFile(path, "[A]\nx=1\n");
  // Narrower than what a newly created file usually gets, so a replacement that took the default
  // permissions would show.
  fs::permissions(platform_test::PathOf(path), fs::perms::owner_read | fs::perms::owner_write);
  // Read back rather than assumed, since a platform may not store every permission bit it is
  // given.
  const fs::perms before = fs::status(platform_test::PathOf(path)).permissions();

  ASSERT_TRUE(platform::inifile::Write(path, "A", "x", "2"));
  EXPECT_EQ(fs::status(platform_test::PathOf(path)).permissions(), before);
}

// The empty listing shows that neither the missing folder nor a temporary file was made in the
// attempt.
TEST(IniFile, WriteIntoAMissingFolderFailsAndCreatesNothing) {
  TempFolder folder;
  EXPECT_FALSE(platform::inifile::Write(folder.In("none") + "/x.ini", "A", "x", "1"));
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
