// The profile service on the system's functions: the ANSI code page, and the Unicode file a
// text outside it calls for. Run under LANG=ja_JP.UTF-8 (code page 932).
#include <gtest/gtest.h>

#include <vector>

#include "platform/profile.h"
#include "support.h"

namespace {

using win32test::ReadBytes;
using win32test::TempFolder;

// The UTF-16 little-endian mark, which is also how a stored "\xFF\xFE" is told from text in the
// code page.
const std::string kByteOrderMark = "\xFF\xFE";

class Profile : public testing::Test {
 protected:
  // Which texts fit depends on the code page, so the expectations hold for 932 alone. A skip in
  // SetUp also keeps the test's body from running.
  void SetUp() override {
    if (GetACP() != 932) GTEST_SKIP() << "needs code page 932 (LANG=ja_JP.UTF-8), has " << GetACP();
  }
  TempFolder folder;
};

struct PrepareCase {
  const char* name;
  // All the values about to be stored; a single one outside the code page decides for the whole
  // file.
  std::vector<std::string> texts;
  bool unicodeFile;
};

// Code page 932 has the full-width letters and katakana but not é, ö or €. "Café" therefore calls
// for Unicode through its last letter, although the other three would fit.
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

// Preparation happens before the first write. When everything fits, no file may appear, which
// leaves its creation to that write.
TEST_P(Prepare, CreatesAUnicodeFileOnlyWhenATextDoesNotFit) {
  const std::string path = folder.Child("new.ini");
  platform::PrepareProfileFor(path, GetParam().texts);
  if (GetParam().unicodeFile) {
    // The whole content is compared: the new file holds the two bytes of the mark and nothing
    // else.
    EXPECT_EQ(ReadBytes(path), kByteOrderMark);
  } else {
    EXPECT_FALSE(std::filesystem::exists(win32test::PathOf(path)));
  }
}

INSTANTIATE_TEST_SUITE_P(Profile, Prepare, testing::ValuesIn(kPrepareCases), win32test::NameOf());

// "Café" would call for a Unicode file if the path were new. Here the bytes must stay as they are,
// since a mark put before existing code page text would make it read as UTF-16.
TEST_F(Profile, ExistingFileIsNeverTouched) {
  const std::string path = folder.Child("old.ini");
  const std::string bytes = "[Settings]\r\nFontName=Arial\r\n";
  win32test::WriteBytes(path, bytes);
  platform::PrepareProfileFor(path, {"Café"});
  EXPECT_EQ(ReadBytes(path), bytes);
}

// Existence decides, not size: an empty file gets no mark either.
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

// The file is prepared with a fixed text outside the code page, not with the row's value, so the
// "Ascii" row is also stored in a Unicode file.
TEST_P(UnicodeFile, KeepsValuesTheCodePageCannotHold) {
  const std::string path = folder.Child("unicode.ini");
  platform::PrepareProfileFor(path, {"Café ＭＳ ゴシック"});
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "FontName", GetParam().value));
  // A second key makes the system write to the file again, with the first value already in it.
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Size", "300"));
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "FontName"), GetParam().value);
  // Written as "Settings" and "Size" but asked for in lower case: names of sections and keys match
  // without regard to case.
  EXPECT_EQ(platform::ReadProfileString(path, "settings", "size"), "300");
  // Still UTF-16 after the system rewrote it.
  EXPECT_EQ(ReadBytes(path).substr(0, 2), kByteOrderMark);
}

INSTANTIATE_TEST_SUITE_P(Profile, UnicodeFile, testing::ValuesIn(kUnicodeValues),
                         win32test::NameOf());

// The counterpart of the prepared file: the write itself creates it, and a value that fits the
// code page comes back whole without a mark.
TEST_F(Profile, NewFileWithoutPreparationIsInTheCodePage) {
  const std::string path = folder.Child("ansi.ini");
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "FontName", "ＭＳ ゴシック"));
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "FontName"), "ＭＳ ゴシック");
  const std::string bytes = ReadBytes(path);
  EXPECT_NE(bytes.substr(0, 2), kByteOrderMark);
  // "Ｍ" in code page 932.
  EXPECT_NE(bytes.find("\x82\x6C"), std::string::npos);
}

// The second write of "Left" has to replace 100 by -50 instead of adding another line, and "Top",
// written in between, has to survive it.
TEST_F(Profile, ReplacingAValueKeepsTheOthers) {
  const std::string path = folder.Child("keys.ini");
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Left", "100"));
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Top", "200"));
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Left", "-50"));
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Left"), "-50");
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Top"), "200");
}

// The first read finds no file at all. The write then creates it, so the next two reads fail on
// the section and on the key alone.
TEST_F(Profile, MissingFileSectionOrKeyReadsEmpty) {
  const std::string path = folder.Child("some.ini");
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Left"), "");
  ASSERT_TRUE(platform::WriteProfileString(path, "Settings", "Left", "1"));
  EXPECT_EQ(platform::ReadProfileString(path, "Other", "Left"), "");
  EXPECT_EQ(platform::ReadProfileString(path, "Settings", "Right"), "");
}

// A file the user edited with the tool at hand: each encoding is read right, and a save
// keeps the other sections' lines and the file's encoding.
enum class Encoding { CodePage, Utf8, Utf8Bom, Utf16Le, Utf16Be };

// Builds the file's bytes independently of the profile service, so that a mistake there cannot
// cancel itself out in the test.
std::string Encode(const std::wstring& text, Encoding encoding) {
  auto multiByte = [&](UINT codePage) {
    // The first call, without a buffer, only measures. As the text's length is passed explicitly,
    // no terminating zero is counted or written.
    const int length = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                        length, nullptr, nullptr);
    return bytes;
  };
  auto utf16 = [&](bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // On Windows a wchar_t is one UTF-16 unit, so surrogate pairs need no special care. "メ"
    // (U+30E1) becomes E1 30 in little-endian order and 30 E1 in big-endian.
    for (const wchar_t c : text) {
      const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
    return bytes;
  };
  switch (encoding) {
    case Encoding::CodePage: return multiByte(932);
    case Encoding::Utf8: return multiByte(CP_UTF8);
    case Encoding::Utf8Bom: return "\xEF\xBB\xBF" + multiByte(CP_UTF8);
    case Encoding::Utf16Le: return utf16(false);
    case Encoding::Utf16Be: return utf16(true);
  }
  return {};
}

// The bytes as text in the encoding they were written in; "" where they are not.
std::wstring Decode(const std::string& bytes, Encoding encoding) {
  // The skip is the length of a mark already checked by the caller. A file with nothing after it
  // decodes to an empty text.
  auto multiByte = [&](UINT codePage, std::size_t skip) {
    if (bytes.size() <= skip) return std::wstring();
    const char* data = bytes.data() + skip;
    const int size = static_cast<int>(bytes.size() - skip);
    // With this flag the call returns 0 for bytes that are invalid in the code page, so the text
    // comes out empty and the searches of the test fail.
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, data, size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, data, size, text.data(), length);
    return text;
  };
  auto utf16 = [&](bool bigEndian) {
    // An odd size cannot be whole UTF-16 units; refusing it also keeps the read of i + 1 below
    // within the bytes.
    if (bytes.size() % 2 != 0 || bytes.substr(0, 2) != (bigEndian ? "\xFE\xFF" : "\xFF\xFE"))
      return std::wstring();
    std::wstring text;
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
      // Plain char may be signed; without the cast a byte such as E1 would be extended with ones
      // and spoil the combined unit.
      const auto first = static_cast<unsigned char>(bytes[i]);
      const auto second = static_cast<unsigned char>(bytes[i + 1]);
      text += static_cast<wchar_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
  };
  switch (encoding) {
    case Encoding::CodePage: return multiByte(932, 0);
    // A mark at the start is refused here, so a save that adds one to a file without it counts as
    // a change of encoding.
    case Encoding::Utf8: return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? L"" : multiByte(CP_UTF8, 0);
    case Encoding::Utf8Bom:
      return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? multiByte(CP_UTF8, 3) : L"";
    case Encoding::Utf16Le: return utf16(false);
    case Encoding::Utf16Be: return utf16(true);
  }
  return {};
}

struct EncodingCase {
  const char* name;
  Encoding encoding;
  std::string panelName;
  std::string userSection;  // the header and the one line of a section of the user's own
  friend void PrintTo(const EncodingCase& c, std::ostream* out) { *out << c.name; }
};

// "ShiftJis" and "Utf8WithoutBom" hold the same text and neither has a mark: only the bytes
// themselves can tell the two apart. In the "Ascii" row both encodings would give the same bytes.
const EncodingCase kEncodingCases[] = {
    {"Ascii", Encoding::CodePage, "Gauge", "[Memo]\r\nnote=plain text"},
    {"ShiftJis", Encoding::CodePage, "メモリ計", "[メモ]\r\n備考=日本語のメモ"},
    {"Utf8WithoutBom", Encoding::Utf8, "メモリ計", "[メモ]\r\n備考=日本語のメモ"},
    {"Utf8WithBom", Encoding::Utf8Bom, "メモリ計", "[メモ]\r\n備考=日本語のメモ"},
    {"Utf16Le", Encoding::Utf16Le, "メモリ計", "[メモ]\r\n備考=日本語のメモ"},
    {"Utf16Be", Encoding::Utf16Be, "メモリ計", "[メモ]\r\n備考=日本語のメモ"},
};

class EditedFile : public Profile, public testing::WithParamInterface<EncodingCase> {};

// Writes a file as an editor would, reads it through the service, saves one section, then examines
// both the values and the raw bytes.
TEST_P(EditedFile, IsReadRightAndASaveKeepsTheOtherSections) {
  const EncodingCase& c = GetParam();
  const std::string path = folder.Child("edited.ini");
  const std::string text = "[Setting]\r\nPanelName=" + c.panelName + "\r\nSize=120\r\n\r\n" +
                           c.userSection + "\r\n";
  win32test::WriteBytes(path, Encode(platform::win32::Widen(text), c.encoding));

  EXPECT_EQ(platform::ReadProfileString(path, "Setting", "PanelName"), c.panelName);
  EXPECT_EQ(platform::ReadProfileString(path, "Setting", "Size"), "120");
  // One call covers three situations: "Size" changes from 120 to 95, "PanelName" is written with
  // the value it already has, and "IntTim" is new to the section.
  ASSERT_TRUE(platform::WriteProfileStrings(
      path, "Setting", {{"Size", "95"}, {"PanelName", c.panelName}, {"IntTim", "500"}}));

  EXPECT_EQ(platform::ReadProfileString(path, "Setting", "Size"), "95");
  EXPECT_EQ(platform::ReadProfileString(path, "Setting", "PanelName"), c.panelName);
  // Decoded in the encoding the file started with. Had the save converted it, the text would be
  // empty or garbled and the searches below would miss.
  const std::wstring after = Decode(ReadBytes(path), c.encoding);
  EXPECT_NE(after.find(platform::win32::Widen(c.userSection + "\r\n")), std::wstring::npos)
      << "the file as it was written: " << platform::win32::Narrow(after);
  // Looked for in the file itself, because a writer and a reader that agree on a wrong encoding
  // would still pass the comparison above.
  EXPECT_NE(after.find(platform::win32::Widen("PanelName=" + c.panelName + "\r\n")),
            std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Profile, EditedFile, testing::ValuesIn(kEncodingCases),
                         win32test::NameOf());

// The system's profile functions take a bare file name to mean the Windows folder, so the service
// has to complete a relative path before it calls them.
TEST_F(Profile, RelativePathIsTheCurrentFolderNotTheWindowsFolder) {
  wchar_t previous[MAX_PATH * 2] = {};
  GetCurrentDirectoryW(MAX_PATH * 2, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(win32test::PathOf(folder.Path()).c_str()));
  const bool written = platform::WriteProfileString("relative.ini", "Settings", "Key", "v");
  // The current folder belongs to the whole process. It is restored before the result is asserted,
  // so a failed write cannot leave later tests in the temporary folder.
  SetCurrentDirectoryW(previous);
  ASSERT_TRUE(written);
  EXPECT_TRUE(std::filesystem::exists(win32test::PathOf(folder.Child("relative.ini"))));
  EXPECT_EQ(platform::ReadProfileString(folder.Child("relative.ini"), "Settings", "Key"), "v");
}

}  // namespace
