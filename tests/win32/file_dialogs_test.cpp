// The system's file, printer and help dialogs shown for real and driven as a user would, and
// the byte lengths of texts in the system's code page that the file dialog's buffers count.
#include <gtest/gtest.h>

#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/pickers.h"
#include "dialog_driver.h"
#include "support.h"

// After support.h: these need the Win32 headers it includes first.
#include <cderr.h>
#include <commdlg.h>
#include <dlgs.h>

namespace {

using platform::ColorPick;
using platform::FileDialog;
using platform::FontPick;
using platform::PickerEnd;

using win32test::DialogDriver;
using win32test::FontOf;
using win32test::kFontFlags;
using win32test::LatinFace;
using win32test::Pickers;
using win32test::Press;
using win32test::Pressing;
using win32test::Type;

// ---- ANSI lengths ----

struct AnsiCase {
  const char* name;
  std::string text;
  std::size_t bytes;
};

const AnsiCase kAnsiCases[] = {
    {"Empty", "", 0},
    {"Ascii", "Tahoma", 6},
    {"FullWidth", "ＭＳ Ｐゴシック", 15},
    {"HalfWidthKana", "ｴﾗｰﾒｯｾｰｼﾞ", 9},
    {"Mixed", "メモリ 50%", 10},
};

void PrintTo(const AnsiCase& row, std::ostream* out) { *out << row.name; }

class AnsiLength : public testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiLength, CountsBytesOfTheJapaneseCodePage) {
  ASSERT_EQ(GetACP(), 932u) << "run under LANG=ja_JP.UTF-8";
  EXPECT_EQ(platform::AnsiByteLength(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Text, AnsiLength, testing::ValuesIn(kAnsiCases), win32test::NameOf());

// ---- File ----

// The explorer-style dialog's file-name field: a combo box (cmb13; in Wine 8 a ComboBoxEx32),
// or the edit field (edt1) of the older template.
int FileNameField(HWND dialog) { return GetDlgItem(dialog, cmb13) ? cmb13 : edt1; }

const std::string kFilter = std::string("Text (*.txt)") + '\0' + "*.txt" + '\0' + "All (*.*)" +
                            '\0' + "*.*" + '\0';

struct FileCase {
  const char* name;
  bool save;
  std::uint32_t flags;
  std::vector<std::string> existing;  // files made in the folder first
  std::string typed;
  std::string defaultExt;
  int filterIndex;
  std::vector<std::string> expected;  // folder-relative names; several: the folder, then names
  std::optional<std::string> title;
};

const FileCase kFileCases[] = {
    {"SaveTypedName", true, OFN_EXPLORER, {}, "メモ.txt", "", 1, {"メモ.txt"}, "メモ.txt"},
    {"SaveAddsTheDefaultExtension", true, OFN_EXPLORER, {}, "memo", "txt", 2, {"memo.txt"},
     "memo.txt"},
    {"OpenExistingFile", false, OFN_EXPLORER | OFN_FILEMUSTEXIST, {"data.ini"}, "data.ini", "", 2,
     {"data.ini"}, "data.ini"},
    {"OpenSeveral", false, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
     {"a.txt", "b.txt"}, "\"a.txt\" \"b.txt\"", "", 1, {"", "a.txt", "b.txt"}, std::nullopt},
};

void PrintTo(const FileCase& row, std::ostream* out) { *out << row.name; }

class FilePicker : public Pickers, public testing::WithParamInterface<FileCase> {};

TEST_P(FilePicker, OkReturnsTheTypedName) {
  const FileCase& row = GetParam();
  win32test::TempFolder folder;
  for (const std::string& name : row.existing) win32test::WriteBytes(folder.Child(name), "x");
  FileDialog dialog;
  dialog.save = row.save;
  dialog.filter = kFilter;
  dialog.filterIndex = row.filterIndex;
  dialog.initialDir = folder.Path();
  dialog.title = "ファイルの選択";
  dialog.defaultExt = row.defaultExt;
  dialog.flags = row.flags;
  DialogDriver driver(owner, [&row](HWND dialog) {
    Type(dialog, FileNameField(dialog), row.typed);
    Press(dialog, IDOK);
  });
  const platform::PickerOutcome outcome = platform::PickFile(window.get(), dialog);
  EXPECT_EQ(driver.Dialogs(), 1);
  ASSERT_EQ(outcome.end, PickerEnd::Confirmed) << "extended error " << outcome.extendedError;
  std::string expected;
  if (row.expected.size() == 1) {
    expected = folder.Child(row.expected[0]);
  } else {
    expected = folder.Path();
    for (std::size_t i = 1; i < row.expected.size(); ++i) expected += '\0' + row.expected[i];
  }
  EXPECT_EQ(dialog.fileName, expected);
  if (row.title) {
    EXPECT_EQ(dialog.fileTitle, *row.title);
  }
  EXPECT_EQ(dialog.filterIndex, row.filterIndex);
}

INSTANTIATE_TEST_SUITE_P(Dialog, FilePicker, testing::ValuesIn(kFileCases), win32test::NameOf());

TEST_F(Pickers, CancellingTheFileDialog) {
  FileDialog dialog;
  dialog.fileName = "unchanged.txt";
  DialogDriver driver(owner, Pressing(IDCANCEL));
  const platform::PickerOutcome outcome = platform::PickFile(window.get(), dialog);
  EXPECT_EQ(driver.Dialogs(), 1);
  EXPECT_EQ(outcome.end, PickerEnd::Cancelled);
  EXPECT_EQ(outcome.extendedError, 0u);
  EXPECT_EQ(dialog.fileName, "unchanged.txt");
}

TEST_F(Pickers, AnUnownedFileDialog) {
  FileDialog dialog;
  DialogDriver driver(nullptr, Pressing(IDCANCEL));
  EXPECT_EQ(platform::PickFile(nullptr, dialog).end, PickerEnd::Cancelled);
  EXPECT_EQ(driver.Dialogs(), 1);
}

TEST_F(Pickers, ANameLongerThanTheBufferIsAnError) {
  win32test::TempFolder folder;
  FileDialog dialog;
  dialog.save = true;
  dialog.initialDir = folder.Path();
  dialog.maxFileSize = 12;
  dialog.flags = OFN_EXPLORER;
  DialogDriver driver(owner, [](HWND dialog) {
    Type(dialog, FileNameField(dialog), "a-name-longer-than-twelve.txt");
    Press(dialog, IDOK);
  });
  const platform::PickerOutcome outcome = platform::PickFile(window.get(), dialog);
  EXPECT_EQ(outcome.end, PickerEnd::Cancelled);
  EXPECT_EQ(outcome.extendedError, static_cast<std::uint32_t>(FNERR_BUFFERTOOSMALL));
}

TEST_F(Pickers, ABufferBeyondTheAddressSpaceIsNoMemory) {
  if (sizeof(void*) > 4) GTEST_SKIP() << "a 64-bit process could allocate it";
  FileDialog dialog;
  dialog.maxFileSize = 0x7FFFFFFF;
  DialogDriver driver(owner, Pressing(IDCANCEL));
  EXPECT_EQ(platform::PickFile(window.get(), dialog).end, PickerEnd::NoMemory);
  EXPECT_EQ(driver.Dialogs(), 0);  // nothing was shown
}

// The thread's code stays FNERR_BUFFERTOOSMALL under Wine, which the colour, font and print
// dialogs do not clear: a cancel after it is still a plain cancel.
TEST_F(Pickers, ACancelAfterAFailedFileDialogHasNoCode) {
  win32test::TempFolder folder;
  FileDialog file;
  file.save = true;
  file.initialDir = folder.Path();
  file.maxFileSize = 12;
  file.flags = OFN_EXPLORER;
  {
    DialogDriver driver(owner, [](HWND dialog) {
      Type(dialog, FileNameField(dialog), "a-name-longer-than-twelve.txt");
      Press(dialog, IDOK);
    });
    ASSERT_EQ(platform::PickFile(window.get(), file).extendedError,
              static_cast<std::uint32_t>(FNERR_BUFFERTOOSMALL));
  }
  DialogDriver driver(owner, Pressing(IDCANCEL));
  ColorPick color;
  EXPECT_EQ(platform::PickColor(*window, color).extendedError, 0u);
  FontPick font;
  font.font = FontOf(LatinFace().c_str(), -16, 400, false);
  font.flags = kFontFlags;
  EXPECT_EQ(platform::PickFont(*window, font).extendedError, 0u);
  EXPECT_EQ(driver.Dialogs(), 2);
}

// ---- Printer and help ----

// With a printer the dialog shows and is cancelled. Without one the system fails with
// PDERR_NODEFAULTPRN, or (Wine) says so in a message box owned by the unshown print dialog and
// then ends as if cancelled.
TEST_F(Pickers, ThePrinterDialogEndsWithoutAChoice) {
  platform::PrintDialog dialog;
  dialog.flags = PD_RETURNDC;
  dialog.copies = 1;
  DialogDriver driver(std::nullopt, Pressing(IDCANCEL));
  const platform::PickerOutcome outcome = platform::PickPrinter(window.get(), dialog);
  EXPECT_EQ(outcome.end, PickerEnd::Cancelled);
  if (outcome.extendedError == 0) {
    EXPECT_GE(driver.Dialogs(), 1);
  } else {
    EXPECT_EQ(outcome.extendedError, static_cast<std::uint32_t>(PDERR_NODEFAULTPRN));
  }
  EXPECT_EQ(dialog.dc, 0);
}

TEST(Help, QuittingTheClassicViewerThatIsNotRunningSucceeds) {
  EXPECT_TRUE(platform::ShowHelp(nullptr, "tavik.hlp", HELP_QUIT, 0));
}

// HH_DISPLAY_TOPIC of a missing file: the viewer opens nothing.
TEST(Help, TheHtmlViewerRefusesAMissingFile) {
  win32test::TempFolder folder;
  EXPECT_FALSE(platform::ShowHtmlHelp(nullptr, folder.Child("missing.chm"), 0, 0));
}

TEST(Help, TheHtmlViewerComesFromTheSystemFolder) {
  platform::ShowHtmlHelp(nullptr, "", 0x12, 0);  // HH_CLOSE_ALL: loads the viewer, shows nothing
  const HMODULE module = GetModuleHandleW(L"hhctrl.ocx");
  ASSERT_NE(module, nullptr);
  wchar_t file[MAX_PATH] = {};
  wchar_t system[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(module, file, MAX_PATH), 0u);
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(CompareStringOrdinal(file, static_cast<int>(length), system, static_cast<int>(length),
                                 TRUE),
            CSTR_EQUAL)
      << platform::win32::Narrow(file);
}

}  // namespace
