// The system's dialogs shown for real and driven as a user would: found by their owner from a
// timer that the dialog's own message loop dispatches, fields typed, OK or Cancel pressed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/pickers.h"
#include "platform/win32/gdi_count.h"
#include "platform/win32/native_handle.h"
#include "support.h"

// After support.h: these need the Win32 headers it includes first.
#include <cderr.h>
#include <colordlg.h>
#include <commdlg.h>
#include <dlgs.h>

namespace {

using platform::Color;
using platform::ColorPick;
using platform::FileDialog;
using platform::FontPick;
using platform::LogicalFont;
using platform::PickerEnd;
using platform::Rgb;
using platform::Window;
using platform::win32::NativeHandle;

// The fields of the colour dialog's template (the same numbers in the system's colordlg.h and
// in Wine's CHOOSE_COLOR resource): the red, green and blue edit fields, and the button that
// adds the current colour to the custom ones.
constexpr int kRedField = COLOR_RED;      // 706
constexpr int kGreenField = COLOR_GREEN;  // 707
constexpr int kBlueField = COLOR_BLUE;    // 708
constexpr int kAddCustomButton = COLOR_ADD;  // 712
// The colour dialog opened with its mixing half (CC_FULLOPEN), where the fields are visible.
constexpr std::uint32_t kColorFullOpen = 0x2;

using DialogAction = std::function<void(HWND dialog)>;

struct DialogSearch {
  std::optional<HWND> owner;
  HWND found = nullptr;
};

BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM context) {
  auto& search = *reinterpret_cast<DialogSearch*>(context);
  wchar_t className[16] = {};
  GetClassNameW(hwnd, className, 16);
  if (std::wstring_view(className) != L"#32770" || !IsWindowVisible(hwnd) ||
      (search.owner && GetWindow(hwnd, GW_OWNER) != *search.owner))
    return TRUE;
  search.found = hwnd;
  return FALSE;
}

// A shown dialog of the test's thread owned by `owner` (any owner: nullopt).
HWND FindDialog(std::optional<HWND> owner) {
  DialogSearch search{owner};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Acts once on every dialog the test's thread shows owned by `owner` (null: an unowned one;
// nullopt: any), from a thread timer: a modal dialog's loop dispatches it like any message.
class DialogDriver {
 public:
  DialogDriver(std::optional<HWND> owner, DialogAction act)
      : owner_(owner), act_(std::move(act)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &DialogDriver::Tick);
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  ~DialogDriver() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  int Dialogs() const { return dialogs_; }
  bool Armed() const { return timer_ != 0; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* driver = current_;
    if (!driver || driver->acting_) return;
    const HWND dialog = FindDialog(driver->owner_);
    // The dialog stays until the pressed button's message has been handled.
    if (!dialog || dialog == driver->last_) return;
    driver->last_ = dialog;
    ++driver->dialogs_;
    driver->acting_ = true;
    driver->act_(dialog);
    driver->acting_ = false;
  }

  static inline thread_local DialogDriver* current_ = nullptr;
  std::optional<HWND> owner_;
  DialogAction act_;
  UINT_PTR timer_ = 0;
  HWND last_ = nullptr;
  int dialogs_ = 0;
  bool acting_ = false;
};

void Press(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

DialogAction Pressing(int button) {
  return [button](HWND dialog) { Press(dialog, button); };
}

// As typed: the field's text replaced, its change notifications sent to the dialog.
void Type(HWND dialog, int field, const std::string& text) {
  const std::wstring wide = platform::win32::Widen(text);
  SendMessageW(GetDlgItem(dialog, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

std::string ClassOf(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  return platform::win32::Narrow(name);
}

class Pickers : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<Window>(platform::WindowOptions{"pickers", false, true});
    owner = NativeHandle(*window);
    ASSERT_NE(owner, nullptr) << "no window: is DISPLAY set?";
    window->Resize(240, 120);
    window->Show();
  }
  std::unique_ptr<Window> window;
  HWND owner = nullptr;
};

// ---- Colour ----

struct ColorCase {
  const char* name;
  Color start;
  std::uint32_t flags;
  std::function<void(HWND)> use;  // what the user does before pressing the button
  int button;
  PickerEnd end;
  Color expected;
};

const ColorCase kColorCases[] = {
    {"OkKeepsTheStartingColour", Rgb(12, 34, 56), platform::kColorRgbInit, nullptr, IDOK,
     PickerEnd::Confirmed, Rgb(12, 34, 56)},
    {"TypedRedGreenBlue", Rgb(1, 2, 3), platform::kColorRgbInit | kColorFullOpen,
     [](HWND dialog) {
       Type(dialog, kRedField, "200");
       Type(dialog, kGreenField, "100");
       Type(dialog, kBlueField, "50");
     },
     IDOK, PickerEnd::Confirmed, Rgb(200, 100, 50)},
    {"TypedIntoTheClosedHalf", Rgb(0, 0, 0), platform::kColorRgbInit,
     [](HWND dialog) { Type(dialog, kGreenField, "255"); }, IDOK, PickerEnd::Confirmed,
     Rgb(0, 255, 0)},
    {"Cancel", Rgb(9, 8, 7), platform::kColorRgbInit, nullptr, IDCANCEL, PickerEnd::Cancelled,
     Rgb(9, 8, 7)},
};

void PrintTo(const ColorCase& row, std::ostream* out) { *out << row.name; }

class ColorPicker : public Pickers, public testing::WithParamInterface<ColorCase> {};

TEST_P(ColorPicker, ReturnsWhatTheUserLeft) {
  const ColorCase& row = GetParam();
  ColorPick pick;
  pick.color = row.start;
  pick.flags = row.flags;
  DialogDriver driver(owner, [&row](HWND dialog) {
    if (row.use) row.use(dialog);
    Press(dialog, row.button);
  });
  ASSERT_TRUE(driver.Armed());
  const platform::PickerOutcome outcome = platform::PickColor(*window, pick);
  EXPECT_EQ(driver.Dialogs(), 1);
  EXPECT_EQ(outcome.end, row.end);
  EXPECT_EQ(outcome.extendedError, 0u);
  if (row.end == PickerEnd::Confirmed) {
    EXPECT_EQ(pick.color, row.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialog, ColorPicker, testing::ValuesIn(kColorCases),
                         win32test::NameOf());

TEST_F(Pickers, TheColourFieldsAreEditControls) {
  std::vector<std::string> classes;
  DialogDriver driver(owner, [&classes](HWND dialog) {
    for (const int field : {kRedField, kGreenField, kBlueField})
      classes.push_back(ClassOf(GetDlgItem(dialog, field)));
    Press(dialog, IDCANCEL);
  });
  ColorPick pick;
  pick.flags = kColorFullOpen;
  platform::PickColor(*window, pick);
  EXPECT_EQ(classes, (std::vector<std::string>{"Edit", "Edit", "Edit"}));
}

std::array<Color, 16> DistinctColours() {
  std::array<Color, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = Rgb(i * 15, 255 - i * 15, 100 + i);
  return colours;
}

TEST_F(Pickers, CustomColoursComeBackAsGiven) {
  ColorPick pick;
  pick.flags = platform::kColorRgbInit;
  pick.customColors = DistinctColours();
  DialogDriver driver(owner, Pressing(IDOK));
  EXPECT_EQ(platform::PickColor(*window, pick).end, PickerEnd::Confirmed);
  EXPECT_EQ(pick.customColors, DistinctColours());
}

TEST_F(Pickers, ACustomColourAddedInTheDialogComesBack) {
  ColorPick pick;
  pick.color = Rgb(10, 20, 30);
  pick.flags = platform::kColorRgbInit | kColorFullOpen;
  pick.customColors = DistinctColours();
  DialogDriver driver(owner, [](HWND dialog) {
    Type(dialog, kBlueField, "222");
    Press(dialog, kAddCustomButton);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(platform::PickColor(*window, pick).end, PickerEnd::Confirmed);
  std::array<Color, 16> expected = DistinctColours();
  expected[0] = Rgb(10, 20, 222);  // the first free place is the first
  EXPECT_EQ(pick.customColors, expected);
  EXPECT_EQ(pick.color, Rgb(10, 20, 222));
}

// ---- Font ----

struct ScreenDcForFonts {
  ScreenDcForFonts() : dc(GetDC(nullptr)) {}
  ScreenDcForFonts(const ScreenDcForFonts&) = delete;
  ScreenDcForFonts& operator=(const ScreenDcForFonts&) = delete;
  ~ScreenDcForFonts() { ReleaseDC(nullptr, dc); }
  HDC dc;
};

constexpr std::uint32_t kFontFlags = platform::kFontScreenFonts | platform::kFontInitToLogFont;

LogicalFont FontOf(const char* face, int height, int weight, bool italic, bool underline = false,
                   bool strikeOut = false) {
  LogicalFont font;
  font.faceName = face;
  font.height = height;
  font.weight = weight;
  font.italic = italic;
  font.underline = underline;
  font.strikeOut = strikeOut;
  return font;
}

// The first of the faces that the system lists (the font dialog offers what it lists): the
// system's own fonts, or under Wine the fonts installed in the host.
int CALLBACK NoteListed(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM listed) {
  *reinterpret_cast<bool*>(listed) = true;
  return 0;
}

std::string ListedFace(std::initializer_list<const char*> candidates) {
  ScreenDcForFonts screen;
  for (const char* candidate : candidates) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = platform::win32::Widen(candidate);
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool listed = false;
    EnumFontFamiliesExW(screen.dc, &wanted, NoteListed, reinterpret_cast<LPARAM>(&listed), 0);
    if (listed) return candidate;
  }
  return {};
}

const std::string& LatinFace() {
  static const std::string face = ListedFace({"Tahoma", "DejaVu Sans", "Liberation Sans"});
  return face;
}

const std::string& JapaneseFace() {
  static const std::string face = ListedFace({"ＭＳ Ｐゴシック", "IPA Pゴシック"});
  return face;
}

struct FontCase {
  const char* name;
  const std::string& (*face)();
  LogicalFont font;  // without its face
  std::uint32_t flags;
  Color color;
  int minSize, maxSize;
};

void PrintTo(const FontCase& row, std::ostream* out) { *out << row.name; }

// Heights of whole point sizes at 96 pixels per inch: 12 pt is 16 pixels, 9 pt 12.
const FontCase kFontCases[] = {
    {"Latin", LatinFace, FontOf("", -16, 400, false), kFontFlags, 0, 0, 0},
    {"LatinBoldItalic", LatinFace, FontOf("", -12, 700, true), kFontFlags, 0, 0, 0},
    {"JapaneseWithEffects", JapaneseFace, FontOf("", -16, 700, false, true, true),
     kFontFlags | platform::kFontEffects, Rgb(128, 0, 0), 0, 0},
    {"JapaneseItalicInALimitedRange", JapaneseFace, FontOf("", -12, 400, true),
     kFontFlags | platform::kFontEffects | platform::kFontLimitSize, Rgb(0, 0, 255), 8, 20},
};

class FontPicker : public Pickers, public testing::WithParamInterface<FontCase> {};

TEST_P(FontPicker, OkReturnsTheGivenFont) {
  const FontCase& row = GetParam();
  ASSERT_EQ(window->PixelsPerInchY(), 96) << "the heights of the table are for 96 ppi";
  FontPick pick;
  pick.font = row.font;
  pick.font.faceName = row.face();
  ASSERT_FALSE(pick.font.faceName.empty()) << "none of the faces is installed";
  pick.flags = row.flags;
  pick.color = row.color;
  pick.minSize = row.minSize;
  pick.maxSize = row.maxSize;
  DialogDriver driver(owner, Pressing(IDOK));
  const platform::PickerOutcome outcome = platform::PickFont(*window, pick);
  EXPECT_EQ(driver.Dialogs(), 1);
  ASSERT_EQ(outcome.end, PickerEnd::Confirmed) << "extended error " << outcome.extendedError;
  EXPECT_EQ(pick.font.faceName, row.face());
  EXPECT_EQ(pick.font.height, row.font.height);
  EXPECT_EQ(pick.font.weight, row.font.weight);
  EXPECT_EQ(pick.font.italic, row.font.italic);
  EXPECT_EQ(pick.font.underline, row.font.underline);
  EXPECT_EQ(pick.font.strikeOut, row.font.strikeOut);
  EXPECT_EQ(pick.color, row.color);
}

INSTANTIATE_TEST_SUITE_P(Dialog, FontPicker, testing::ValuesIn(kFontCases), win32test::NameOf());

TEST_F(Pickers, EffectsTickedInTheFontDialogComeBack) {
  FontPick pick;
  pick.font = FontOf(LatinFace().c_str(), -16, 400, false);
  pick.flags = kFontFlags | platform::kFontEffects;
  DialogDriver driver(owner, [](HWND dialog) {
    SendMessageW(GetDlgItem(dialog, chx1), BM_CLICK, 0, 0);  // strikeout
    SendMessageW(GetDlgItem(dialog, chx2), BM_CLICK, 0, 0);  // underline
    Press(dialog, IDOK);
  });
  ASSERT_EQ(platform::PickFont(*window, pick).end, PickerEnd::Confirmed);
  EXPECT_TRUE(pick.font.strikeOut);
  EXPECT_TRUE(pick.font.underline);
}

// The record comes back as the dialog left it. Wine's dialog writes its selection into the
// record as it goes (here: the starting font, as it selected it).
TEST_F(Pickers, CancellingTheFontDialogLeavesTheStartingFont) {
  FontPick pick;
  pick.font = FontOf(JapaneseFace().c_str(), -16, 700, true, true, false);
  pick.flags = kFontFlags | platform::kFontEffects;
  pick.color = Rgb(0, 128, 0);
  const FontPick given = pick;
  DialogDriver driver(owner, Pressing(IDCANCEL));
  const platform::PickerOutcome outcome = platform::PickFont(*window, pick);
  EXPECT_EQ(driver.Dialogs(), 1);
  EXPECT_EQ(outcome.end, PickerEnd::Cancelled);
  EXPECT_EQ(outcome.extendedError, 0u);
  EXPECT_EQ(pick.font.faceName, given.font.faceName);
  EXPECT_EQ(pick.font.height, given.font.height);
  EXPECT_EQ(pick.font.weight, given.font.weight);
  EXPECT_EQ(pick.font.italic, given.font.italic);
  EXPECT_EQ(pick.font.underline, given.font.underline);
  EXPECT_EQ(pick.font.strikeOut, given.font.strikeOut);
  EXPECT_EQ(pick.color, given.color);  // a cancel keeps the caller's colour
}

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

// ---- Repeated openings ----

// The system's counters, or -1 where they are stubs (GetGuiResources under Wine).
long GuiResources(DWORD kind) {
  SetLastError(0);
  const DWORD count = GetGuiResources(GetCurrentProcess(), kind);
  return count == 0 ? -1 : static_cast<long>(count);
}

// A process always holds some handles: a count of none is a stub's (Wine's).
long KernelHandles() {
  DWORD count = 0;
  return GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0
             ? static_cast<long>(count)
             : -1;
}

struct Counts {
  long owned = platform::win32::LiveGdiObjects();
  long gdi = GuiResources(GR_GDIOBJECTS);
  long user = GuiResources(GR_USEROBJECTS);
  long handles = KernelHandles();
  long windows = win32test::ThreadWindows();
};

struct RepeatCase {
  const char* name;
  std::function<platform::PickerOutcome(Window&)> open;
};

const RepeatCase kRepeatCases[] = {
    {"Colour",
     [](Window& owner) {
       ColorPick pick;
       pick.color = Rgb(1, 2, 3);
       pick.flags = platform::kColorRgbInit;
       return platform::PickColor(owner, pick);
     }},
    {"Font",
     [](Window& owner) {
       FontPick pick;
       pick.font = FontOf(JapaneseFace().c_str(), -16, 400, false);
       pick.flags = kFontFlags | platform::kFontEffects;
       return platform::PickFont(owner, pick);
     }},
};

void PrintTo(const RepeatCase& row, std::ostream* out) { *out << row.name; }

class RepeatedPicker : public Pickers, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedPicker, TwoHundredOpeningsHoldNoMoreObjectsOrHandles) {
  constexpr int kOpenings = 200;
  DialogDriver driver(owner, Pressing(IDOK));
  // The first opening may load and keep what the system dialog needs.
  const ULONGLONG start = GetTickCount64();
  ASSERT_EQ(GetParam().open(*window).end, PickerEnd::Confirmed);
  // Wine waits up to 2 s at each close of a dialog for a window manager to confirm it. The
  // test scripts' displays say whether one runs; elsewhere a slow first opening tells.
  const char* manager = std::getenv("TAVIK_DISPLAY_WM");
  if ((!manager || !*manager) && GetTickCount64() - start > 1500)
    GTEST_SKIP() << "an opening takes " << GetTickCount64() - start
                 << " ms here: no window manager runs (TAVIK_XVFB_WM=openbox)";
  const Counts before;
  int confirmed = 0;
  for (int i = 0; i < kOpenings; ++i) confirmed += GetParam().open(*window).end == PickerEnd::Confirmed;
  const Counts after;
  EXPECT_EQ(confirmed, kOpenings);
  EXPECT_EQ(driver.Dialogs(), kOpenings + 1);
  EXPECT_EQ(after.owned, before.owned);
  EXPECT_EQ(after.windows, before.windows);
  if (before.gdi >= 0) {
    EXPECT_EQ(after.gdi, before.gdi);
  }
  if (before.user >= 0) {
    EXPECT_EQ(after.user, before.user);
  }
  if (before.handles >= 0) {
    EXPECT_EQ(after.handles, before.handles);
  }
  std::printf("%s: owned GDI %ld -> %ld, system GDI %ld -> %ld, USER %ld -> %ld, "
              "handles %ld -> %ld, thread windows %ld -> %ld (-1: a stub)\n",
              GetParam().name, before.owned, after.owned, before.gdi, after.gdi, before.user,
              after.user, before.handles, after.handles, before.windows, after.windows);
}

INSTANTIATE_TEST_SUITE_P(Dialog, RepeatedPicker, testing::ValuesIn(kRepeatCases),
                         win32test::NameOf());

}  // namespace
