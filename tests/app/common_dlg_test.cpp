/*
 * Runs cCommonDlg without real dialogs: a test installs a picker function that notes what the
 * dialog was asked, changes the record as a user would and returns an outcome; the Show call then
 * carries the result back into the object's properties, which the test reads. The headless side
 * also logs the pickers shown and the help calls made, which proves when nothing was opened. The
 * colour and font dialogs need SetForm first; the file and help calls here run without it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "fixture.h"
#include "options/c_common_dlg.h"

namespace tavik {
namespace {

namespace hl = platform::headless;
using platform::PickerEnd;
using platform::PickerOutcome;

// The owner window sits in an optional so that it can be made after the headless set-up and
// destroyed before the headless tear-down; a plain member would outlive TearDown.
class CommonDlg : public testing::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    window_.emplace(platform::WindowOptions{"owner", false, true});
  }
  void TearDown() override {
    window_.reset();
    HeadlessTest::TearDown();
  }
  platform::Window& Owner() { return *window_; }
  std::optional<platform::Window> window_;
};

TEST_F(CommonDlg, SettingTheFormCopiesItsFont) {
  // The size 9.75 arrives as 10, since the object keeps whole points. Only the font is copied: the
  // colour set before stays 7.
  hl::SetWindowFont(platform::FontSpec{"Tahoma", 9.75, true, false, true, false});
  cCommonDlg dlg;
  dlg.SetColor(7);
  dlg.SetForm(Owner());
  EXPECT_EQ(dlg.Form(), &Owner());
  EXPECT_EQ(dlg.FontName(), "Tahoma");
  EXPECT_EQ(dlg.FontSize(), 10);
  EXPECT_TRUE(dlg.FontBold());
  EXPECT_FALSE(dlg.FontItalic());
  EXPECT_TRUE(dlg.FontStrikethru());
  EXPECT_FALSE(dlg.FontUnderline());
  EXPECT_EQ(dlg.Color(), 7u);
}

TEST_F(CommonDlg, WithoutAFormTheShowMethodsFailToTheCaller) {
  cCommonDlg dlg;
  EXPECT_THROW(dlg.ShowColor(), std::logic_error);
  EXPECT_THROW(dlg.ShowFont(), std::logic_error);
}

TEST_F(CommonDlg, ColourPickerConfirmedCancelledFailedAndWithoutMemory) {
  // The picker writes red in every row, and the object takes it even on a cancel; the green set
  // beforehand never survives. An error code makes a cancelled outcome a failure with that number.
  // Without memory the picker is not reached and the colour becomes 0.
  const struct {
    const char* name;
    PickerOutcome outcome;
    bool memoryFails;
    bool cancel;
    std::int32_t err;
    std::uint32_t color;
  } cases[] = {
      {"ok", {PickerEnd::Confirmed, 0}, false, false, 0, 0x0000FF},
      {"cancel", {PickerEnd::Cancelled, 0}, false, true, 0, 0x0000FF},
      {"failure", {PickerEnd::Cancelled, 0xFFFF}, false, true, 0xFFFF, 0x0000FF},
      {"no memory", {}, true, true, kErrMemAllocFailure, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hl::SetDialogMemoryFails(c.memoryFails);
    // The log keeps growing over the rows, so only the difference tells whether this row opened a
    // picker.
    const std::size_t shownBefore = hl::ColorPicksShown().size();
    hl::SetColorPicker([&](const platform::Window&, platform::ColorPick& pick) {
      pick.color = 0x0000FF;
      return c.outcome;
    });
    cCommonDlg dlg;
    dlg.SetForm(Owner());
    dlg.Setflags(1);
    dlg.SetColor(0x00FF00);
    dlg.ShowColor();
    EXPECT_EQ(dlg.CancelButton(), c.cancel);
    EXPECT_EQ(dlg.ErrNumber(), c.err);
    EXPECT_EQ(dlg.Color(), c.color);
    EXPECT_EQ(hl::ColorPicksShown().size() - shownBefore, c.memoryFails ? 0u : 1u);
  }
}

TEST_F(CommonDlg, ErrNumberIsKeptAfterALaterSuccess) {
  // Captured by reference: assigning to it changes what the installed picker returns on the second
  // call.
  PickerOutcome next{PickerEnd::Cancelled, 0x2001};
  hl::SetColorPicker([&](const platform::Window&, platform::ColorPick&) { return next; });
  cCommonDlg dlg;
  dlg.SetForm(Owner());
  dlg.ShowColor();
  next = {PickerEnd::Confirmed, 0};
  dlg.ShowColor();
  EXPECT_FALSE(dlg.CancelButton());
  // A success resets CancelButton but not the number, so a nonzero ErrNumber alone does not mean
  // that the last call failed.
  EXPECT_EQ(dlg.ErrNumber(), 0x2001);
  EXPECT_EQ(dlg.ErrDescription(), "フォントが存在しません。");
}

TEST_F(CommonDlg, FontHeightsConvertWithTheOwnersPixelsPerInch) {
  // Height is size * pixels per inch / 72, rounded: 9 * 96 / 72 = 12, 9 * 120 / 72 = 15, and 10 at
  // 96 gives 13.33, so 13. The way back ignores the sign: -13 gives 9.75, so 10; -15 gives 11.25,
  // so 11; 16 gives 12.
  const struct {
    int pixelsPerInch;
    std::int16_t size;
    int height;
    int returned;
    std::int16_t back;
  } cases[] = {{96, 9, 12, -12, 9},  {96, 9, 12, -13, 10}, {96, 9, 12, -15, 11},
               {96, 9, 12, -11, 8},  {120, 9, 15, -15, 9}, {96, 10, 13, 16, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixelsPerInch) + " " + std::to_string(c.returned));
    hl::SetPixelsPerInchY(c.pixelsPerInch);
    int asked = 0;
    hl::SetFontPicker([&](const platform::Window&, platform::FontPick& pick) {
      asked = pick.font.height;
      pick.font.height = c.returned;
      return PickerOutcome{PickerEnd::Confirmed, 0};
    });
    cCommonDlg dlg;
    dlg.SetForm(Owner());
    dlg.SetFontSize(c.size);
    dlg.ShowFont();
    EXPECT_EQ(asked, c.height);
    EXPECT_EQ(dlg.FontSize(), c.back);
  }
}

TEST_F(CommonDlg, FontRecordInAndOut) {
  // On the way back a weight of 500 or more counts as bold; on the way in, bold is always asked
  // for as 700.
  const struct {
    int weight;
    bool bold;
  } weights[] = {{500, true}, {499, false}, {700, true}, {400, false}};
  for (const auto& w : weights) {
    platform::FontPick asked;
    hl::SetFontPicker([&](const platform::Window&, platform::FontPick& pick) {
      // Copied before the changes below, so asked holds what ShowFont passed and not the picker's
      // answer.
      asked = pick;
      pick.font.weight = w.weight;
      pick.font.faceName = "0123456789012345678901234567890";  // 31 characters
      pick.font.italic = true;
      pick.font.underline = true;
      pick.font.strikeOut = false;
      pick.color = 0xABCDEF;
      return PickerOutcome{PickerEnd::Confirmed, 0};
    });
    cCommonDlg dlg;
    dlg.SetForm(Owner());
    dlg.SetFontName("Tahoma");
    dlg.SetFontBold(true);
    dlg.SetFontStrikethru(true);
    dlg.Setflags(8449);
    dlg.SetMin(8);
    dlg.SetMax(300);
    dlg.SetColor(0x112233);
    dlg.ShowFont();
    EXPECT_EQ(asked.font.weight, 700);
    EXPECT_TRUE(asked.font.strikeOut);
    EXPECT_FALSE(asked.font.italic);
    EXPECT_EQ(asked.font.faceName, "Tahoma");
    // 8449 is 0x2101, without the bit 0x40: ShowFont adds that bit itself and keeps the caller's
    // flags.
    EXPECT_EQ(asked.flags, 8449u | 0x40u);
    EXPECT_EQ(asked.color, 0x112233u);
    EXPECT_EQ(asked.minSize, 8);
    EXPECT_EQ(asked.maxSize, 300);
    EXPECT_EQ(dlg.FontBold(), w.bold) << w.weight;
    EXPECT_EQ(dlg.FontName(), "0123456789012345678901234567890");
    EXPECT_TRUE(dlg.FontItalic());
    EXPECT_TRUE(dlg.FontUnderline());
    EXPECT_FALSE(dlg.FontStrikethru());
    EXPECT_EQ(dlg.Color(), 0xABCDEFu);
  }
}

TEST_F(CommonDlg, LongFaceNamesAreCutToTheField) {
  // The limit is 31 bytes, not characters. In the third row the text up to とて takes 31 bytes (nine
  // full-width characters and a blank before it make 25, two more make 31), and the next character
  // would need 34. In the last row the x is byte 32 and is dropped.
  const struct {
    std::string name;
    std::string passed;
  } cases[] = {
      {std::string(40, 'a'), std::string(31, 'a')},
      {std::string(31, 'b'), std::string(31, 'b')},
      // Three bytes a full-width character here: the cut falls on a character's end.
      {"ＭＳ Ｐゴシック＿とても長い名前", "ＭＳ Ｐゴシック＿とて"},
      {"ＭＳ Ｐゴシック＿とてx", "ＭＳ Ｐゴシック＿とて"},
  };
  for (const auto& c : cases) {
    std::string passed;
    hl::SetFontPicker([&](const platform::Window&, platform::FontPick& pick) {
      passed = pick.font.faceName;
      return PickerOutcome{PickerEnd::Cancelled, 0};
    });
    cCommonDlg dlg;
    dlg.SetForm(Owner());
    dlg.SetFontName(c.name);
    dlg.ShowFont();
    EXPECT_EQ(passed, c.passed);
    EXPECT_LE(platform::AnsiByteLength(passed), 31u);
  }
}

// A cancel and a lack of memory both set CancelButton, but only the cancel empties the font
// properties and the colour.
TEST_F(CommonDlg, FontCancelClearsTheFontAndNoMemoryChangesNothing) {
  hl::SetFontPicker([](const platform::Window&, platform::FontPick&) {
    return PickerOutcome{PickerEnd::Cancelled, 0};
  });
  cCommonDlg dlg;
  dlg.SetForm(Owner());
  dlg.SetFontName("Tahoma");
  dlg.SetFontSize(12);
  dlg.SetFontItalic(true);
  dlg.SetColor(5);
  dlg.ShowFont();
  EXPECT_TRUE(dlg.CancelButton());
  EXPECT_EQ(dlg.ErrNumber(), 0);
  EXPECT_EQ(dlg.FontName(), "");
  EXPECT_EQ(dlg.FontSize(), 0);
  EXPECT_FALSE(dlg.FontItalic());
  EXPECT_EQ(dlg.Color(), 0u);

  cCommonDlg again;
  again.SetForm(Owner());
  again.SetFontName("Tahoma");
  again.SetFontSize(12);
  // The picker is not reached now, so the name and size set above must stay. This differs from
  // ShowColor, which sets the colour to 0 in the same case.
  hl::SetDialogMemoryFails(true);
  again.ShowFont();
  EXPECT_TRUE(again.CancelButton());
  EXPECT_EQ(again.FontName(), "Tahoma");
  EXPECT_EQ(again.FontSize(), 12);
  // The one entry comes from the first dialog's cancel.
  EXPECT_EQ(hl::FontPicksShown().size(), 1u);
}

TEST(ErrorText, EveryCodeTheSystemReportsFindsItsRow) {
  // Codes are matched exactly, not by range: 0x2001 has a text, while its neighbour 0x2002 falls
  // to the text for unknown errors, as 0 does.
  const struct {
    std::int32_t code;
    const char* text;
  } cases[] = {
      {0xFFFF, "関数がダイアログ ボックスをロードできません。"},
      {0x3003, "メンバ lpstrFile が指すバッファが小さすぎます。"},
      {0x3002, "ファイル名が無効です。"},
      {0x3001, "メモリ不足のために、リスト ボックスをサブクラス化できません。"},
      {0x2001, "フォントが存在しません。"},
      {0x100B, "WIN.INI ファイル内の [devices] セクションに、必要なプリンタについてのエントリがありません。"},
      {0x1007, "プリンタ ドライバが見つかりません。"},
      {0x1001, "必要なリソースを読み込めません。"},
      {0x0002, "関数を初期化できません。"},
      {0x0006, "関数が指定したリソースをロードできません。"},
      {0x0008, "関数が指定したリソースをロックできません。"},
      {0x0009, "関数が、内部のデータ構造にメモリを割り当てられません。"},
      {0x000A, "関数が、ハンドルに関連付けられたメモリをロックできません。"},
      {kErrHelpFailed, "Microsoft Windows のヘルプを呼び出せません。"},
      {kErrNoFileNameMemory, "FileName プロパティまたは Filter プロパティにメモリを割り当てられません。"},
      {kErrCancelChosen, "[キャンセル] ボタンが選択されました。"},
      {0, "未知のｴﾗｰです。"},
      {0x2002, "未知のｴﾗｰです。"},
      {0x0001, "未知のｴﾗｰです。"},
      {32755, "未知のｴﾗｰです。"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorText(c.code), c.text) << c.code;
}

TEST_F(CommonDlg, FileDialogsAndTheFilterList) {
  cCommonDlg dlg;
  // The length is given because the text holds zero characters, at which a plain literal would
  // end: 15 + 1 + 3 + 1 = 20. Each bar of a filter becomes a zero and one more closes the list, so
  // the second filter gives 12 + 1 + 5 + 1 = 19.
  EXPECT_EQ(dlg.FilterList(), std::string("All Files (*.*)\0*.*\0", 20));
  dlg.SetFilter("Text (*.txt)|*.txt");
  EXPECT_EQ(dlg.Filter(), "Text (*.txt)|*.txt");
  EXPECT_EQ(dlg.FilterList(), std::string("Text (*.txt)\0*.txt\0", 19));
  EXPECT_FALSE(dlg.InitDir().empty());
  platform::FileDialog given;
  hl::SetFilePicker([&](platform::FileDialog& d) {
    given = d;
    // Eight characters and two zeros: FileName must end at the first zero, and FileTitle must lose
    // the blanks around it.
    d.fileName = std::string("C:\\a.txt\0\0", 10);
    d.fileTitle = "  a.txt  ";
    return PickerOutcome{PickerEnd::Confirmed, 0};
  });
  dlg.SetFileName("start.txt");
  // Setting the action runs its dialog at once: 2 opens the file dialog for saving.
  dlg.SetAction(2);
  EXPECT_TRUE(given.save);
  EXPECT_EQ(given.fileName, "start.txt");
  EXPECT_EQ(given.defaultExt, "");
  // Neither the size nor the title was set, so these are the defaults, and a save dialog gets the
  // same title.
  EXPECT_EQ(given.maxFileSize, 255);
  EXPECT_EQ(given.title, "Open File");
  EXPECT_EQ(dlg.Action(), 2);
  EXPECT_EQ(dlg.FileName(), "C:\\a.txt");
  EXPECT_EQ(dlg.FileTitle(), "a.txt");
  // A cancel counts only with CancelError.
  hl::SetFilePicker([](platform::FileDialog&) { return PickerOutcome{PickerEnd::Cancelled, 0}; });
  // Without CancelError the cancel leaves no trace and the earlier name stays. With it, the same
  // outcome sets CancelButton, empties the name and supplies an error text.
  dlg.ShowOpen();
  EXPECT_FALSE(dlg.CancelButton());
  EXPECT_EQ(dlg.FileName(), "C:\\a.txt");
  dlg.SetCancelError(true);
  dlg.ShowOpen();
  EXPECT_TRUE(dlg.CancelButton());
  EXPECT_EQ(dlg.FileName(), "");
  EXPECT_EQ(dlg.ErrDescription(), "[キャンセル] ボタンが選択されました。");
}

TEST_F(CommonDlg, HelpIsAskedForOnlyWithAFileAndACommand) {
  cCommonDlg dlg;
  dlg.SetHelpFile("tavik.hlp");
  dlg.ShowHelp();  // no command
  dlg.SetHelpCommand(3);
  dlg.SetHelpContext(42);
  dlg.SetHelpKey("17");
  EXPECT_EQ(dlg.HelpKey(), "17");
  // The key is text that must read as a number: "17" is kept, "x" throws.
  EXPECT_THROW(dlg.SetHelpKey("x"), std::invalid_argument);
  dlg.SetAction(6);
  dlg.ShowHtmlHelp();  // no file
  dlg.SetHtmlHelpFile("tavik.chm");
  dlg.ShowHtmlHelp();
  // Two of the four requests count: the first lacked a command and the third a file.
  ASSERT_EQ(hl::HelpCalls().size(), 2u);
  EXPECT_FALSE(hl::HelpCalls()[0].html);
  EXPECT_EQ(hl::HelpCalls()[0].file, "tavik.hlp");
  EXPECT_EQ(hl::HelpCalls()[0].command, 3u);
  // The data passed is the context, 42, and not the key, 17.
  EXPECT_EQ(hl::HelpCalls()[0].data, 42u);
  EXPECT_TRUE(hl::HelpCalls()[1].html);
  dlg.SetAction(9);  // only kept
  EXPECT_EQ(dlg.Action(), 9);
  EXPECT_EQ(hl::HelpCalls().size(), 2u);
}

}  // namespace
}  // namespace tavik
