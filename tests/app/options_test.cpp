// The options dialog: its layout in twips, its lists and values, what Apply takes, its
// colour and font buttons, closing it, and what quitting writes.
#include <gtest/gtest.h>

#include <functional>

#include "app/settings.h"
#include "options_fixture.h"
#include "platform/events.h"
#include "platform/program.h"

namespace tavik {
namespace {

namespace hl = platform::headless;
using testing::Options;

TEST_F(Options, OpensNarrowCentredAndLaidOutInTwips) {
  InstallCleaner();
  Start();
  Open();
  platform::Window& w = Dlg().window();
  EXPECT_EQ(w.Title(), "Vantel メモリメーターの設定");
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(hl::ShownInTaskbar(w));
  const platform::Rect bounds = w.Bounds();
  // The width is cut to a whole pixel: 3995 / 15 is 266.33.
  EXPECT_EQ(bounds.Width(), 266);  // 3995 twips at 15 twips per pixel
  EXPECT_NEAR(bounds.left + bounds.Width() / 2.0, 512, 1);
  EXPECT_NEAR(bounds.top + bounds.Height() / 2.0, 384, 1);
  // A few controls from each container, in pixels of the dialog's client area.
  EXPECT_EQ(hl::BoundsOf(*Dlg().TxtFormSize), (platform::Rect{84, 16, 141, 34}));
  EXPECT_EQ(hl::BoundsOf(*Dlg().CboIntTim), (platform::Rect{84, 208, 197, 228}));
  EXPECT_EQ(hl::BoundsOf(*Dlg().CmdOK), (platform::Rect{64, 240, 121, 265}));
  // Starts at 368, beyond the narrow width of 266. The right pane is laid out from the beginning
  // and is merely outside the window until the width switch is pressed.
  EXPECT_EQ(hl::BoundsOf(*Dlg().CboMemClSz), (platform::Rect{368, 29, 465, 49}));
  EXPECT_EQ(hl::BoundsOf(*Dlg().UpDown0Pin), (platform::Rect{424, 173, 440, 190}));
  // Four digits are enough for a size; the limit holds for typing, as the digit filter test shows.
  EXPECT_EQ(hl::StyleOf(*Dlg().TxtFormSize).maxLength, 4);
  EXPECT_EQ(hl::StyleOf(*Dlg().TxtFormSize).align, platform::TextAlign::Right);
  EXPECT_TRUE(hl::StyleOf(*Dlg().TxtAtClMinIntTim).readOnly);
  EXPECT_TRUE(hl::StyleOf(*Dlg().TxtIni0Pin).readOnly);
  EXPECT_EQ(hl::RoleOf(*Dlg().CmdOK), platform::ButtonRole::Default);
  EXPECT_EQ(hl::RoleOf(*Dlg().CmdCan), platform::ButtonRole::Cancel);
  EXPECT_TRUE(hl::IsPushLike(*Dlg().ChkOptEx));
  EXPECT_EQ(Dlg().ChkOptEx->Value(), 0);
}

TEST_F(Options, TheListsTextsAndData) {
  Start();
  Open();
  const std::vector<std::string> intervals = {
      "　　 0.25　秒", "　　 0.50　秒", "　　 0.75　秒", "　　 1.00　秒", "　　 1.50　秒",
      "　　 2.00　秒", "　　 3.00　秒", "　　 5.00　秒", "　　 10.0　秒"};
  EXPECT_EQ(Texts(*Dlg().CboIntTim), intervals);
  // Each item carries its interval in milliseconds as data, separate from the padded text: 10.0
  // seconds is 10000.
  EXPECT_EQ(Dlg().CboIntTim->ItemData(8), 10000);
  EXPECT_EQ(Texts(*Dlg().CboAtClMemUse).front(), "    50 %");
  EXPECT_EQ(Texts(*Dlg().CboAtClMemUse).back(), "    95 %");
  // Index 9 is the last of ten thresholds; the data is the bare number without padding or percent
  // sign.
  EXPECT_EQ(Dlg().CboAtClMemUse->ItemData(9), 95);
  // 100 MiB of memory: sizes 8 to 96, padded to the longest.
  EXPECT_EQ(Dlg().CboMemClSz->ItemText(0), "    8 MB");
  // One space fewer than for 8 MB, so both numbers end in the same column. The list is filled
  // although this test installs no cleaner.
  EXPECT_EQ(Dlg().CboMemClSz->ItemText(9), "   96 MB");
  EXPECT_EQ(Dlg().CboMemClSz->ItemData(9), 96);
}

// The number is set right-aligned in a field three wider than the longest one: beside 104 the
// field is six wide, so 96 gets four spaces. Zeros mark empty slots and give no item, while equal
// sizes are both kept.
TEST(CleanSizeItems, PaddedAgainstTheLongestSizeAndSkippingEmptySlots) {
  const struct {
    CleanSizeTable sizes;
    std::vector<std::string> texts;
  } cases[] = {
      {{16, 32, 48, 64, 80, 96, 112, 128, 0, 0}, {}},
      {{96, 104, 0, 0, 0, 0, 0, 0, 0, 0}, {"    96 MB", "   104 MB"}},
      {{8, 8, 0, 0, 0, 0, 0, 0, 0, 0}, {"   8 MB", "   8 MB"}},
  };
  // The first row leaves its texts empty because just its two ends are checked here; the field is
  // again three wider than 128.
  const auto withLast128 = CleanSizeItems(cases[0].sizes);
  EXPECT_EQ(withLast128.front().text, "    16 MB");
  EXPECT_EQ(withLast128.back().text, "   128 MB");
  // Starts at 1 for that reason: row 0 has no list to compare with.
  for (std::size_t c = 1; c < std::size(cases); ++c) {
    std::vector<std::string> texts;
    for (const auto& item : CleanSizeItems(cases[c].sizes)) texts.push_back(item.text);
    EXPECT_EQ(texts, cases[c].texts) << c;
  }
}

TEST_F(Options, LoadTakesEveryValueAndSelectsTheFirstMatch) {
  InstallCleaner();
  Start("Grad=0\nSize=120\nColor=255\nPinColor=65280\nFontColor=16711680\nFontColor1=1\n"
        "FontName=Tahoma\nFontSize=12\nFontBold=1\nFontItalic=1\nPanelName=Mine\n"
        "IntTim=750\nMemClnSZ=32\nAtClnMem=1\nAtClnMemUse=85\nAtClnMinIntTim=7\n0PinPos=12\n");
  // Changed between Start and Open, because the dialog fills its list from this table as it stands
  // when it opens.
  app_.MemClnSZList = {8, 32, 32, 64, 0, 0, 0, 0, 0, 0};  // the same size twice
  Open();
  FrmOption& d = Dlg();
  EXPECT_EQ(d.ChkGraduation->Value(), 0);
  EXPECT_EQ(d.TxtFormSize->Text(), "120");
  // The swatches go panel, needle, font, and font above 80 percent use. The file gives colours as
  // decimal numbers, so 65280 is 0x00FF00 and 16711680 is 0xFF0000.
  EXPECT_EQ(d.LblColor[0]->BackColor(), 255u);
  EXPECT_EQ(d.LblColor[1]->BackColor(), 65280u);
  EXPECT_EQ(d.LblColor[2]->BackColor(), 16711680u);
  EXPECT_EQ(d.LblColor[3]->BackColor(), 1u);
  EXPECT_EQ(d.LblSelectFontName->Text(), "Tahoma");
  EXPECT_EQ(d.LblSelectFontSize->Text(), "12");
  EXPECT_EQ(d.TxtPanelName->Text(), "Mine");
  EXPECT_EQ(d.CboIntTim->Text(), "　　 0.75　秒");
  // Both index 1 and index 2 hold 32; the first one is selected.
  EXPECT_EQ(d.CboMemClSz->Selected(), 1);
  EXPECT_EQ(d.CboAtClMemUse->Text(), "    85 %");
  EXPECT_EQ(d.ChkAtClMem->Value(), 1);
  EXPECT_EQ(d.TxtAtClMinIntTim->Text(), "7");
  // The box and its spin control keep the number separately. If they started apart, the first step
  // would make the box jump.
  EXPECT_EQ(d.UpDownAtClMinIntTim->Value(), 7);
  EXPECT_EQ(d.TxtIni0Pin->Text(), "12");
  EXPECT_TRUE(d.ChkOptEx->Enabled());
  // The preview keeps the dialog's typeface and shows the chosen styles.
  const platform::FontSpec preview = d.LblSelectFontName->Font();
  EXPECT_EQ(preview.name, d.window().Font().name);
  EXPECT_TRUE(preview.bold);
  EXPECT_TRUE(preview.italic);
}

TEST_F(Options, ValuesMatchingNoItemLeaveTheListsEmptyAndApplyKeepsThem) {
  // None of the three is offered: no interval of 1234 ms, no size of 12 MB, and no threshold
  // between 50 and 55.
  Start("IntTim=1234\nMemClnSZ=12\nAtClnMemUse=52\n");
  Open();
  EXPECT_EQ(Dlg().CboIntTim->Text(), "");
  EXPECT_EQ(Dlg().CboMemClSz->Text(), "");
  EXPECT_EQ(Dlg().CboAtClMemUse->Selected(), -1);
  // With nothing selected there is no item data to take, so Apply has to pass such a list over and
  // leave the setting as it is.
  Dlg().Apply();
  EXPECT_EQ(app_.settings.IntTim, 1234);
  EXPECT_EQ(app_.settings.MemClnSZ, 12);
  EXPECT_EQ(app_.settings.AtClnMemUse, 52);
}

TEST_F(Options, OutOfRangeValuesAreShownClampedAndTakenOnlyByApply) {
  InstallCleaner();
  Start("AtClnMinIntTim=500\n0PinPos=-5\n");
  Open();
  EXPECT_EQ(Dlg().TxtAtClMinIntTim->Text(), "180");
  EXPECT_EQ(Dlg().TxtIni0Pin->Text(), "0");
  // Opening must not write the clamped values back, or looking at the dialog and cancelling would
  // already change the settings.
  EXPECT_EQ(app_.settings.AtClnMinIntTim, 500);
  EXPECT_EQ(app_.settings.ZeroPinPos, -5);
  // Apply takes what the boxes show, so the clamped 180 and 0 replace 500 and -5 although nothing
  // was edited.
  Dlg().Apply();
  EXPECT_EQ(app_.settings.AtClnMinIntTim, 180);
  EXPECT_EQ(app_.settings.ZeroPinPos, 0);
}

TEST_F(Options, WidthSwitchNeedsTheCleanerAndKeepsTheRightPane) {
  for (const bool cleaner : {true, false}) {
    SCOPED_TRACE(cleaner);
    if (cleaner) InstallCleaner();
    else std::filesystem::remove(PathIn("sorbela.dll"));
    Start();
    Open();
    EXPECT_EQ(Dlg().ChkOptEx->Enabled(), cleaner);
    hl::Click(*Dlg().ChkOptEx);
    // Without the cleaner the switch is disabled, so the click does nothing and the width stays at
    // 266.
    EXPECT_EQ(Dlg().window().Bounds().Width(), cleaner ? 482 : 266);
    if (cleaner) {
      // Stepped while the right pane is in view, then read after narrowing: the pane is hidden,
      // not rebuilt or reset.
      hl::Spin(*Dlg().UpDown0Pin, 2);
      hl::Click(*Dlg().ChkOptEx);
      EXPECT_EQ(Dlg().window().Bounds().Width(), 266);
      EXPECT_EQ(Dlg().TxtIni0Pin->Text(), std::to_string(app_.settings.ZeroPinPos + 2));
    }
    // Ends this meter before the next pass. Start builds the new one before assigning it, so
    // without this the two would exist side by side for a moment.
    meter_.reset();
  }
}

TEST_F(Options, DigitFilterAndSpinControls) {
  InstallCleaner();
  Start("AtClnMinIntTim=179\n0PinPos=1\n");
  Open();
  FrmOption& d = Dlg();
  // Typing adds to what is there, and the size already in the box would use up part of the four
  // characters.
  SetSize("");
  // Letters, the minus and the dot are dropped, leaving 123; the backspace takes the 3; 4 and 5
  // fill the box to four characters and the 6 finds no room.
  hl::Type(*d.TxtFormSize, "1a2-3.\b456");  // four characters at most
  EXPECT_EQ(d.TxtFormSize->Text(), "1245");
  // The digit filter belongs to the size box; the name box takes letters.
  hl::Type(*d.TxtPanelName, "abc");
  EXPECT_EQ(d.TxtPanelName->Text(), app_.settings.PanelName + "abc");
  // Ranges 1..180 and 0..70, no wrapping, the box following the spin.
  const struct {
    platform::UpDown* spin;
    platform::TextBox* box;
    int steps;
    const char* text;
  } cases[] = {{d.UpDownAtClMinIntTim.get(), d.TxtAtClMinIntTim.get(), 3, "180"},
               {d.UpDownAtClMinIntTim.get(), d.TxtAtClMinIntTim.get(), -200, "1"},
               {d.UpDown0Pin.get(), d.TxtIni0Pin.get(), -3, "0"},
               {d.UpDown0Pin.get(), d.TxtIni0Pin.get(), 75, "70"}};
  // The rows continue from each other on the same two controls: 179 + 3 stops at 180, from there
  // -200 stops at 1, then 1 - 3 stops at 0 and 0 + 75 at 70.
  for (const auto& c : cases) {
    hl::Spin(*c.spin, c.steps);
    EXPECT_EQ(c.box->Text(), c.text) << c.steps;
  }
  hl::Type(*d.TxtAtClMinIntTim, "5");  // read-only
  EXPECT_EQ(d.TxtAtClMinIntTim->Text(), "1");
}

// The size decides over the whole Apply: if it is refused, no other edit is taken either. The
// smallest accepted size is 30, and larger ones are cut to 768, the shorter side of the screen.
TEST_F(Options, ApplyChecksTheSizeAndCutsItToTheScreen) {
  const struct {
    const char* text;
    // Pasting gets past the digit filter, which would drop the x and the minus if they were typed.
    bool paste;
    bool applied;
    std::int16_t size;
  } cases[] = {
      {"", false, false, 0},     {"29", false, false, 0},  {"x9", true, false, 0},
      {"-50", true, false, 0}, {"30", false, true, 30},  {"9999", false, true, 768},
      {"800", false, true, 768}, {"500", false, true, 500},
  };
  // At size 30 the font is limited to 4, so starting there keeps the font limit out of these rows.
  Start("FontSize=4\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Open();
    // A copy, not a reference, because Apply changes the settings it is compared with.
    const Settings before = app_.settings;
    SetSize("");
    if (c.paste) hl::Paste(*Dlg().TxtFormSize, c.text);
    else hl::Type(*Dlg().TxtFormSize, c.text);
    // An edit with no fault of its own; it shows whether a refused size holds the rest back.
    Dlg().TxtPanelName->SetText("edited");
    // Clears what opening the dialog may have drawn, so that Rebuilt sees only what Apply causes.
    hl::ResetHistory(meter_->gauge().window());
    Dlg().Apply();
    // The 800 row expects a rebuild although the row before it has already left the size at 768.
    EXPECT_EQ(Rebuilt(), c.applied);
    if (c.applied) {
      EXPECT_EQ(app_.settings.Size, c.size);
      EXPECT_EQ(Dlg().TxtFormSize->Text(), std::to_string(c.size));
      EXPECT_EQ(app_.settings.PanelName, "edited");
      EXPECT_EQ(meter_->gauge().window().Bounds().Width(), c.size);
    } else {
      EXPECT_EQ(app_.settings.PanelName, before.PanelName);
      EXPECT_EQ(app_.settings.Size, before.Size);
      // A refused size puts the focus back in its box, so the user can correct it at once.
      EXPECT_EQ(hl::FocusedControl(), Dlg().TxtFormSize.get());
    }
  }
}

TEST_F(Options, FontSizeIsLimitedByThePanelSize) {
  const struct {
    const char* size;
    const char* font;
    // The limits agree with 15 percent of the panel size, halves going to the even number: 95
    // gives 14.25 and so 14, 30 gives 4.5 and so 4, 50 gives 7.5 and so 8.
    std::int16_t stored;
  } cases[] = {{"100", "20", 15}, {"100", "15", 15}, {"95", "20", 14},
               {"30", "20", 4},   {"50", "20", 8}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + c.font);
    Open();
    SetSize(c.size);
    // Sets the label directly, which takes the place of the font picker: Apply reads the size from
    // its text.
    Dlg().LblSelectFontSize->SetText(c.font);
    Dlg().Apply();
    EXPECT_EQ(app_.settings.FontSize, c.stored);
    // The label is corrected as well, so the dialog shows the size really in use and not the 20
    // asked for.
    EXPECT_EQ(Dlg().LblSelectFontSize->Text(), std::to_string(c.stored));
  }
}

TEST_F(Options, OnlyTheIntervalRestartsTheTimerWithoutARebuild) {
  Start();
  Tick();
  Open();
  hl::Choose(*Dlg().CboIntTim, 7);  // 5 s
  hl::ResetHistory(meter_->gauge().window());
  hl::AdvanceTime(600);  // part of the old interval has passed
  Dlg().Apply();
  EXPECT_EQ(app_.settings.IntTim, 5000);
  EXPECT_EQ(meter_->gauge().timer().Interval(), 5000);
  EXPECT_FALSE(Rebuilt());
  // Changed after Apply, so the figure of the gauge tells exactly when the next sample is taken.
  SetUsage(70);
  // The new interval counts in full from Apply. If the 600 ms already passed were carried over, a
  // sample would come after 4400 ms and this would read 70.
  hl::AdvanceTime(4999);
  EXPECT_EQ(meter_->gauge().LastMemUse(), 50);
  hl::AdvanceTime(1);
  EXPECT_EQ(meter_->gauge().LastMemUse(), 70);
  // Nothing edited: nothing changes, no rebuild.
  const Settings before = app_.settings;
  hl::ResetHistory(meter_->gauge().window());
  Dlg().Apply();
  EXPECT_FALSE(Rebuilt());
  // A rebuild stores the place anew, as ARebuildHappensWhereTheGaugeNowStands shows, so an
  // unchanged Top is a further sign that none happened.
  EXPECT_EQ(app_.settings.Top, before.Top);
}

// Mixes two cleaning settings, which take effect without drawing, with a colour that needs a
// rebuild; neither kind may make Apply leave the other out.
TEST_F(Options, OnePressTakesBothGroups) {
  InstallCleaner();
  Start();
  Open();
  hl::Choose(*Dlg().CboAtClMemUse, 9);
  hl::Click(*Dlg().ChkAtClMem);
  Dlg().LblColor[1]->SetBackColor(0x123456);
  hl::ResetHistory(meter_->gauge().window());
  Dlg().Apply();
  EXPECT_EQ(app_.settings.AtClnMemUse, 95);
  EXPECT_EQ(app_.settings.AtClnMem, 1);
  EXPECT_EQ(app_.settings.PinColor, 0x123456u);
  EXPECT_TRUE(Rebuilt());
}

TEST_F(Options, ChangingTheMinimumIntervalRestartsARunningHold) {
  InstallCleaner();
  Start("AtClnMinIntTim=10\n");
  // Stands for a hold that is under way with 3 left.
  app_.AtClnMinIntLeft = 3;
  Open();
  hl::Spin(*Dlg().UpDownAtClMinIntTim, 2);
  Dlg().Apply();
  EXPECT_EQ(app_.settings.AtClnMinIntTim, 12);
  // The hold starts over at the new length; it is neither left at 3 nor extended by the difference
  // to 5.
  EXPECT_EQ(app_.AtClnMinIntLeft, 12);
}

TEST_F(Options, ARebuildHappensWhereTheGaugeNowStands) {
  Start();
  Open();
  // Moved while the dialog is open, so the place from the start is out of date by the time of
  // Apply.
  meter_->gauge().window().Move(100, 200);
  Dlg().LblColor[0]->SetBackColor(0x00FF00);
  Dlg().Apply();
  // The place is kept in twips here, 200 * 15 = 3000, while the window is checked in pixels below.
  EXPECT_EQ(app_.settings.Top, 200 * 15);
  EXPECT_EQ(app_.settings.Left, 100 * 15);
  EXPECT_EQ(meter_->gauge().window().Bounds().left, 100);
  EXPECT_EQ(meter_->gauge().window().Bounds().top, 200);
  EXPECT_TRUE(meter_->gauge().window().Visible());
}

TEST_F(Options, OkCancelEscapeAndTheCloseBoxClose) {
  Start();
  const auto dialogs = [] { return hl::Windows().size(); };
  Open();
  // Counted with the dialog open and then less one, so other windows that the first opening
  // creates are part of the base.
  const std::size_t alone = dialogs() - 1;
  const struct {
    const char* name;
    std::function<void(FrmOption&)> close;
  } ways[] = {
      {"ok", [](FrmOption& d) { hl::Click(*d.CmdOK); }},
      {"enter", [](FrmOption& d) { hl::PressKey(d.window(), hl::Key::Enter); }},
      {"cancel", [](FrmOption& d) { hl::Click(*d.CmdCan); }},
      {"escape", [](FrmOption& d) { hl::PressKey(d.window(), hl::Key::Escape); }},
      {"close box", [](FrmOption& d) { hl::RequestClose(d.window()); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // In the first pass the dialog from above is still open, so this replaces it; in the others it
    // opens a new one.
    Open();
    EXPECT_EQ(dialogs(), alone + 1);
    way.close(Dlg());
    // The checks come after a pump, so a dialog that is taken down by a posted event has had its
    // turn.
    platform::PumpEvents();
    EXPECT_EQ(meter_->options(), nullptr);
    EXPECT_EQ(dialogs(), alone);
  }
}

// Unlike Apply, OK does not keep the user at a bad size: it closes the dialog, and the other edits
// are lost with it.
TEST_F(Options, OkWithAnEmptySizeClosesAndAppliesNothing) {
  Start();
  Open();
  SetSize("");
  Dlg().TxtPanelName->SetText("lost");
  hl::Click(*Dlg().CmdOK);
  platform::PumpEvents();
  EXPECT_EQ(meter_->options(), nullptr);
  EXPECT_NE(app_.settings.PanelName, "lost");
}

// Cancel drops the edits made since the last Apply and does not roll back what Apply has taken.
TEST_F(Options, CancelAfterApplyKeepsWhatWasApplied) {
  Start();
  Open();
  Dlg().TxtPanelName->SetText("kept");
  hl::Click(*Dlg().CmdApply);
  Dlg().TxtPanelName->SetText("dropped");
  hl::Click(*Dlg().CmdCan);
  platform::PumpEvents();
  EXPECT_EQ(app_.settings.PanelName, "kept");
  EXPECT_FALSE(platform::PathExists(PathIn("tavik.ini")));  // the close of the gauge writes
}

TEST_F(Options, OpeningAgainReplacesTheDialogAndDropsItsEdits) {
  Start();
  Open();
  Dlg().TxtPanelName->SetText("unapplied");
  const std::size_t windows = hl::Windows().size();
  Open();
  // The same number of windows shows that the old dialog went away and no second one stands beside
  // it.
  EXPECT_EQ(hl::Windows().size(), windows);
  EXPECT_EQ(Dlg().TxtPanelName->Text(), app_.settings.PanelName);
}

// ---- What a screen reader reads ----

// Each input by the caption beside it, the swatches by their row's caption with their colour,
// the four buttons of one caption by the colour each changes, the font's labels with their
// text, the spin controls with their figure.
TEST_F(Options, EveryInputIsNamedByItsCaption) {
  InstallCleaner();
  // 1193046 is 0x123456 with red in the lowest byte, so it has to be read out as #563412, the
  // reverse of its hexadecimal digits.
  Start("Color=1193046\nPinColor=255\nFontColor=16711680\nFontColor1=0\nFontSize=12\n"
        "FontName=Tahoma\nAtClnMinIntTim=30\n0PinPos=5\n");
  Open();
  FrmOption& d = Dlg();
  struct Case {
    const char* control;
    platform::AccessibleState got, want;  // name, description, value
  };
  // The states are fetched while this table is built, before the edits at the end of the test. The
  // colour buttons have no name of their own here and carry the row's caption as description,
  // which tells the four apart.
  const Case cases[] = {
      {"TxtFormSize", d.TxtFormSize->Accessible(), {"ﾊﾟﾈﾙのｻｲｽﾞ：", "ﾋﾟｸｾﾙ", ""}},
      {"TxtPanelName", d.TxtPanelName->Accessible(), {"ﾊﾟﾈﾙ表示名：", "", ""}},
      {"LblColor(0)", d.LblColor[0]->Accessible(), {"ﾊﾟﾈﾙの色：", "", "#563412"}},
      {"cmdColor(0)", d.cmdColor[0]->Accessible(), {"", "ﾊﾟﾈﾙの色：", ""}},
      {"LblColor(1)", d.LblColor[1]->Accessible(), {"針の色：", "", "#FF0000"}},
      {"cmdColor(1)", d.cmdColor[1]->Accessible(), {"", "針の色：", ""}},
      {"LblColor(2)", d.LblColor[2]->Accessible(), {"ﾌｫﾝﾄの色：", "", "#0000FF"}},
      {"cmdColor(2)", d.cmdColor[2]->Accessible(), {"", "ﾌｫﾝﾄの色：", ""}},
      {"LblColor(3)", d.LblColor[3]->Accessible(), {"ﾌｫﾝﾄの色　　(使用率80%超)：", "", "#000000"}},
      {"cmdColor(3)", d.cmdColor[3]->Accessible(), {"", "ﾌｫﾝﾄの色　　(使用率80%超)：", ""}},
      {"LblSelectFontSize", d.LblSelectFontSize->Accessible(), {"ﾌｫﾝﾄのｻｲｽﾞ：", "", "12"}},
      {"LblSelectFontName", d.LblSelectFontName->Accessible(), {"ﾌｫﾝﾄ名：", "", "Tahoma"}},
      {"CboIntTim", d.CboIntTim->Accessible(), {"更新間隔：", "", ""}},
      {"CboMemClSz", d.CboMemClSz->Accessible(), {"ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量", "", ""}},
      {"CboAtClMemUse", d.CboAtClMemUse->Accessible(), {"ﾒﾓﾘ使用率が、次の値を超えたら自動的にｸﾘｰﾆﾝｸﾞする。", "", ""}},
      {"TxtAtClMinIntTim", d.TxtAtClMinIntTim->Accessible(), {"自動ｸﾘｰﾆﾝｸﾞの最小実行間隔", "分", ""}},
      {"UpDownAtClMinIntTim", d.UpDownAtClMinIntTim->Accessible(), {"自動ｸﾘｰﾆﾝｸﾞの最小実行間隔", "分", "30"}},
      {"TxtIni0Pin", d.TxtIni0Pin->Accessible(), {"０針の位置", "", ""}},
      {"UpDown0Pin", d.UpDown0Pin->Accessible(), {"０針の位置", "", "5"}},
      // A caption reads as its own text.
      {"LblFormSize", d.LblFormSize->Accessible(), {"ﾊﾟﾈﾙのｻｲｽﾞ：", "", ""}},
  };
  for (const Case& c : cases) {
    // Compared field by field, so a failure names the control and shows which of the three is
    // wrong.
    EXPECT_EQ(c.got.name, c.want.name) << c.control;
    EXPECT_EQ(c.got.description, c.want.description) << c.control;
    EXPECT_EQ(c.got.value, c.want.value) << c.control;
  }

  // What changes is read anew: a colour picked, a new font size, a step of a spin control.
  hl::SetColorPicker([](const platform::Window&, platform::ColorPick& pick) {
    // Again red is the lowest byte: 0x0080FF reads as #FF8000.
    pick.color = 0x0080FF;
    return platform::PickerOutcome{platform::PickerEnd::Confirmed, 0};
  });
  hl::Click(*d.cmdColor[1]);
  EXPECT_EQ(d.LblColor[1]->Accessible().value, "#FF8000");
  d.LblSelectFontSize->SetText("9");
  EXPECT_EQ(d.LblSelectFontSize->Accessible().value, "9");
  hl::Spin(*d.UpDown0Pin, 1);
  EXPECT_EQ(d.UpDown0Pin->Accessible().value, "6");
  EXPECT_EQ(d.TxtIni0Pin->Text(), "6");
}

// ---- Colour and font choice ----

TEST_F(Options, ColourButtonsOpenThePickerOnTheSwatch) {
  Start("Color=1193046\n");  // 0x123456
  Open();
  // Empty makes the picker cancel. The picker holds it by reference, so giving it a colour later
  // changes the answer without installing a new one.
  std::optional<platform::Color> answer;
  hl::SetColorPicker([&](const platform::Window& owner, platform::ColorPick& pick) {
    EXPECT_EQ(&owner, &Dlg().window());
    if (!answer) return platform::PickerOutcome{platform::PickerEnd::Cancelled, 0};
    pick.color = *answer;
    return platform::PickerOutcome{platform::PickerEnd::Confirmed, 0};
  });
  hl::Click(*Dlg().cmdColor[0]);  // cancelled
  EXPECT_EQ(Dlg().LblColor[0]->BackColor(), 0x123456u);
  ASSERT_EQ(hl::ColorPicksShown().size(), 1u);
  // The record holds what the picker was opened with, which has to be the swatch's colour at that
  // time.
  const platform::ColorPick& shown = hl::ColorPicksShown()[0];
  EXPECT_EQ(shown.color, 0x123456u);
  EXPECT_EQ(shown.flags, 1u);
  for (const platform::Color c : shown.customColors) EXPECT_EQ(c, 0xFFFFFFu);
  answer = 0x0000FF;
  for (int i = 0; i < 4; ++i) {
    // Read before the click to show that the neighbouring swatch keeps its colour. For the last
    // button the neighbour is swatch 0, which already holds the answer, so a comparison there
    // would prove nothing and is left out.
    const platform::Color others = Dlg().LblColor[(i + 1) % 4]->BackColor();
    hl::Click(*Dlg().cmdColor[i]);
    EXPECT_EQ(Dlg().LblColor[i]->BackColor(), 0x0000FFu) << i;
    if (i < 3) {
      EXPECT_EQ(Dlg().LblColor[(i + 1) % 4]->BackColor(), others) << i;
    }
  }
  // Memory for the picker missing: nothing shown, nothing changed.
  Dlg().LblColor[1]->SetBackColor(0x445566);
  // The swatch had the picker's answer from the loop; the fresh colour just given to it makes a
  // wrongly applied answer visible.
  hl::SetDialogMemoryFails(true);
  hl::Click(*Dlg().cmdColor[1]);
  EXPECT_EQ(Dlg().LblColor[1]->BackColor(), 0x445566u);
}

TEST_F(Options, FontButtonRoundTripsThePickersChoice) {
  Start("FontName=Tahoma\nFontSize=12\nFontColor=255\nFontColor1=65280\n");
  Open();
  // Held by reference in the picker, so clearing it later turns the next opening into a cancelled
  // one.
  bool confirm = true;
  hl::SetFontPicker([&](const platform::Window&, platform::FontPick& pick) {
    if (!confirm) return platform::PickerOutcome{platform::PickerEnd::Cancelled, 0};
    pick.font.faceName = "ＭＳ 明朝";
    pick.font.height = -21;  // 15.75 pt at 96 pixels per inch
    pick.font.weight = 700;
    pick.font.italic = true;
    pick.font.strikeOut = true;
    pick.font.underline = false;
    pick.color = 0x00AA00;
    return platform::PickerOutcome{platform::PickerEnd::Confirmed, 0};
  });
  hl::Click(*Dlg().CmdFontSet);
  ASSERT_EQ(hl::FontPicksShown().size(), 1u);
  const platform::FontPick& asked = hl::FontPicksShown()[0];
  EXPECT_EQ(asked.font.faceName, "Tahoma");
  // 12 points at 96 pixels per inch: 12 * 96 / 72 = 16.
  EXPECT_EQ(asked.font.height, 16);
  EXPECT_EQ(asked.font.weight, 400);
  EXPECT_EQ(asked.color, 255u);
  EXPECT_EQ(asked.flags, 8449u | 0x40u);
  EXPECT_EQ(asked.minSize, 8);
  EXPECT_EQ(asked.maxSize, 300);
  FrmOption& d = Dlg();
  EXPECT_EQ(d.LblSelectFontName->Text(), "ＭＳ 明朝");
  // The picker's 21 pixels are 15.75 points, which the label shows rounded to 16. The sign of the
  // height does not matter for the size.
  EXPECT_EQ(d.LblSelectFontSize->Text(), "16");
  EXPECT_EQ(d.ChkFontBold->Value(), 1);
  EXPECT_EQ(d.ChkFontItalic->Value(), 1);
  EXPECT_EQ(d.ChkFontStrikethru->Value(), 1);
  EXPECT_EQ(d.ChkFontUnderLIne->Value(), 0);
  EXPECT_EQ(d.LblColor[2]->BackColor(), 0x00AA00u);
  EXPECT_EQ(d.LblColor[3]->BackColor(), 65280u);  // never the font picker's
  const platform::FontSpec preview = d.LblSelectFontName->Font();
  EXPECT_TRUE(preview.bold && preview.italic && preview.strikethrough && !preview.underline);
  EXPECT_EQ(preview.name, d.window().Font().name);
  // A cancelled picker changes nothing.
  confirm = false;
  hl::Click(*Dlg().CmdFontSet);
  EXPECT_EQ(d.LblSelectFontName->Text(), "ＭＳ 明朝");
  EXPECT_EQ(d.ChkFontBold->Value(), 1);
  EXPECT_EQ(d.LblColor[2]->BackColor(), 0x00AA00u);
  // The choice reaches the settings at Apply (size 95 limits the font to 14).
  d.Apply();
  EXPECT_EQ(app_.settings.FontName, "ＭＳ 明朝");
  // The label still said 16; Apply cuts it to 14 as it does for a size set in any other way.
  EXPECT_EQ(app_.settings.FontSize, 14);
  EXPECT_EQ(app_.settings.FontBold, 1);
  EXPECT_EQ(app_.settings.FontStrikethru, 1);
  EXPECT_EQ(app_.settings.FontColor, 0x00AA00u);
}

struct CaptionFontCase {
  const char* name;
  // GoogleTest finds this function by the argument's type and prints the case's name in place of
  // its raw bytes.
  friend void PrintTo(const CaptionFontCase& c, std::ostream* out) { *out << c.name; }
  double points;
  // Follows from the points: 9 * 96 / 72 = 12, and likewise 16 and 20 for the other two rows.
  int height;  // pixels of one line at 96 pixels per inch
  bool fits;   // every caption fits its row on one line
};

// Options already derives from a test class, so the parameter comes in through the interface
// alone; TestWithParam would bring in a second test base.
class OptionsCaptions : public Options, public ::testing::WithParamInterface<CaptionFontCase> {};

// The auto-size captions take the height of the system's font, not the designed 180 twips; a
// font too wide for the row breaks the caption into the room below instead of covering the
// control beside it.
TEST_P(OptionsCaptions, TakeTheHeightOfTheSystemsFont) {
  // Has to come before Start and Open, as the captions are measured when the dialog is built.
  hl::SetWindowFont({"IPAPGothic", GetParam().points});
  Start();
  Open();
  FrmOption& d = Dlg();
  for (platform::Label* label : {d.LblFormSize.get(), d.LblPanelName.get(), d.LblFormColor.get(),
                                 d.LblPinColor.get(), d.LblFontColor.get(), d.LblFontSize.get(),
                                 d.LblFontName.get(), d.LblIntTim.get()}) {
    SCOPED_TRACE(label->Text());
    // A caption on one line has an exact height. Once the font is too wide, some captions break
    // and some may not, so one line is merely the least height.
    if (GetParam().fits)
      EXPECT_EQ(hl::BoundsOf(*label).Height(), GetParam().height);
    else
      EXPECT_GE(hl::BoundsOf(*label).Height(), GetParam().height);
    // The left edge of the first swatch stands for the column of controls that no caption may
    // reach into.
    EXPECT_LE(hl::BoundsOf(*label).right, hl::BoundsOf(*d.LblColor[0]).left);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, OptionsCaptions,
                         ::testing::Values(CaptionFontCase{"NinePoints", 9, 12, true},
                                           CaptionFontCase{"TwelvePoints", 12, 16, false},
                                           CaptionFontCase{"FifteenPoints", 15, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Options, QuittingWritesWhatApplyTook) {
  InstallCleaner();
  Start();
  Open();
  hl::Choose(*Dlg().CboIntTim, 0);
  // Goes far enough down to stop at 0, whatever the default position within the range is.
  hl::Spin(*Dlg().UpDown0Pin, -40);
  SetSize("120");
  Dlg().Apply();
  // Apply changes the settings in memory; the file is written when the gauge closes, with the
  // dialog still open here.
  EXPECT_THROW(hl::RequestClose(meter_->gauge().window()), testing::ProgramEnded);
  const std::string ini = PathIn("tavik.ini");
  EXPECT_EQ(ReadSetting(ini, "Setting", "IntTim"), "250");
  EXPECT_EQ(ReadSetting(ini, "Setting", "0PinPos"), "0");
  EXPECT_EQ(ReadSetting(ini, "Setting", "Size"), "120");
}

}  // namespace
}  // namespace tavik
