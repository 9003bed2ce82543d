// The options dialog's keyboard, as in the system's dialogs: the Tab cycle, keys on what
// cannot be seen, Enter on each push button, and the default frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "options_fixture.h"
#include "platform/events.h"

namespace tavik {
namespace {

namespace hl = platform::headless;
using testing::Options;

// The focused control after each press of Tab through one whole cycle, from the first.
std::vector<const void*> TabCycle(FrmOption& d) {
  // The focus must already be on the first control of interest, because the cycle is recorded from
  // wherever it stands.
  std::vector<const void*> cycle{hl::FocusedControl()};
  // The limit ends the loop if the focus never comes back to its start; the list is then too long
  // to equal an expected one. The longest real cycle here has 18 stops.
  for (int i = 0; i < 40; ++i) {
    hl::PressKey(d.window(), hl::Key::Tab);
    if (hl::FocusedControl() == cycle.front()) break;
    cycle.push_back(hl::FocusedControl());
  }
  return cycle;
}

// One state of the dialog: whether the cleaner is installed, and whether the right pane is
// unfolded. PrintTo makes a failure show the name in place of raw bytes.
struct TabCycleCase {
  const char* name;
  friend void PrintTo(const TabCycleCase& c, std::ostream* out) { *out << c.name; }
  bool cleaner;
  bool wide;
};

class OptionsTabCycle : public Options, public ::testing::WithParamInterface<TabCycleCase> {};

TEST_P(OptionsTabCycle, HoldsOnlyWhatCanBeSeen) {
  // The cleaner must be in place before Start(); the switch 拡張 is enabled only if it was found.
  if (GetParam().cleaner) InstallCleaner();
  Start();
  Open();
  FrmOption& d = Dlg();
  if (GetParam().wide) hl::Click(*d.ChkOptEx);
  // Nine stops that are present in every state, in Tab order. Controls are compared by address.
  std::vector<const void*> expected = {d.TxtFormSize.get(),  d.ChkGraduation.get(),
                                       d.TxtPanelName.get(), d.cmdColor[0].get(),
                                       d.cmdColor[1].get(),  d.cmdColor[2].get(),
                                       d.cmdColor[3].get(),  d.CmdFontSet.get(),
                                       d.CboIntTim.get()};
  // A disabled switch is no Tab stop, so without the cleaner the cycle has 12 stops instead of 13.
  if (GetParam().cleaner) expected.push_back(d.ChkOptEx.get());
  for (const void* button : {d.CmdOK.get(), d.CmdCan.get(), d.CmdApply.get()})
    expected.push_back(button);
  if (GetParam().wide) {
    // The casts are needed because these pointers have different types, from which the loop could
    // not deduce a common one. The spin controls are missing on purpose: Tab passes them by.
    for (const void* control : {static_cast<const void*>(d.CboMemClSz.get()),
                                static_cast<const void*>(d.ChkAtClMem.get()),
                                static_cast<const void*>(d.CboAtClMemUse.get()),
                                static_cast<const void*>(d.TxtAtClMinIntTim.get()),
                                static_cast<const void*>(d.TxtIni0Pin.get())})
      expected.push_back(control);
  }
  if (GetParam().wide) {
    // The click on 拡張 left the focus on it: start the cycle from the first control.
    while (hl::FocusedControl() != d.TxtFormSize.get()) hl::PressKey(d.window(), hl::Key::Tab);
  }
  EXPECT_EQ(TabCycle(d), expected);
  // These boxes keep the styles chosen in the font picker and are never shown, whichever width the
  // dialog has.
  for (auto* style : {&d.ChkFontBold, &d.ChkFontItalic, &d.ChkFontUnderLIne, &d.ChkFontStrikethru})
    EXPECT_FALSE((*style)->Visible());
  EXPECT_EQ(d.CboMemClSz->Visible(), GetParam().wide);
  EXPECT_EQ(d.UpDown0Pin->Visible(), GetParam().wide);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OptionsTabCycle,
    ::testing::Values(TabCycleCase{"Narrow", true, false}, TabCycleCase{"Wide", true, true},
                      TabCycleCase{"WithoutTheCleaner", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Options, KeysNeverChangeWhatCannotBeSeen) {
  InstallCleaner();
  Start();
  Open();
  FrmOption& d = Dlg();
  while (hl::FocusedControl() != d.CmdApply.get()) hl::PressKey(d.window(), hl::Key::Tab);
  // Remembered before any key is sent, since a key reaching a list in the folded pane would move
  // its selection.
  const int memSize = d.CboMemClSz->Selected(), threshold = d.CboAtClMemUse->Selected();
  // Seven stops on from 適用 by Tab, each given Space and the arrows.
  for (int i = 0; i < 7; ++i) {
    // Tab wraps from 適用 to the size box, so the seven stops are the size box, the scale check box,
    // the panel name and the four colour buttons.
    hl::PressKey(d.window(), hl::Key::Tab);
    for (const hl::Key key : {hl::Key::Space, hl::Key::Down, hl::Key::Up})
      hl::PressKey(d.window(), key);
  }
  EXPECT_EQ(hl::ColorPicksShown().size(), 4u);  // the four visible 色の設定 buttons
  EXPECT_EQ(d.CboMemClSz->Selected(), memSize);
  EXPECT_EQ(d.CboAtClMemUse->Selected(), threshold);
  EXPECT_EQ(d.ChkAtClMem->Value(), 0);
  for (auto* style : {&d.ChkFontBold, &d.ChkFontItalic, &d.ChkFontUnderLIne, &d.ChkFontStrikethru})
    EXPECT_EQ((*style)->Value(), 0);
  // A copy, so that it keeps the values from before Apply.
  const Settings before = app_.settings;
  hl::Click(*d.CmdApply);
  EXPECT_EQ(app_.settings.MemClnSZ, before.MemClnSZ);
  EXPECT_EQ(app_.settings.AtClnMemUse, before.AtClnMemUse);
  EXPECT_EQ(app_.settings.FontBold, 0);
  EXPECT_EQ(app_.settings.FontStrikethru, 0);
}

// One push button and what Enter on it must bring about: closing, taking the edits, or opening a
// picker.
struct EnterCase {
  const char* name;
  friend void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }
  // A function and not a pointer, because the cases are built before any dialog exists.
  std::function<platform::Button*(FrmOption&)> button;
  bool closes;
  bool applies;
  std::size_t colourPickers;
  std::size_t fontPickers;
};

class OptionsEnter : public Options, public ::testing::WithParamInterface<EnterCase> {};

// Reached by Tab, the push button shows the default frame and Enter presses it.
TEST_P(OptionsEnter, PressesTheFocusedPushButton) {
  Start();
  Open();
  FrmOption& d = Dlg();
  // An edit that shows later whether the button applied the dialog or dropped it.
  d.TxtPanelName->SetText("edited");
  platform::Button* target = GetParam().button(d);
  // Without the cleaner the cycle has 12 stops, so 20 presses reach any of them; the limit keeps a
  // missing stop from hanging the test.
  for (int i = 0; i < 20 && hl::FocusedControl() != target; ++i)
    hl::PressKey(d.window(), hl::Key::Tab);
  ASSERT_EQ(hl::FocusedControl(), target);
  EXPECT_TRUE(hl::ShowsDefaultFrame(*target));
  // Only one button carries the frame: OK loses it to the target unless OK is the target itself.
  EXPECT_EQ(hl::ShowsDefaultFrame(*d.CmdOK), target == d.CmdOK.get());
  hl::PressKey(d.window(), hl::Key::Enter);
  // Lets a close that is completed from the event queue finish. After this d and target may refer
  // to a destroyed dialog, so the checks go through meter_ and app_.
  platform::PumpEvents();
  EXPECT_EQ(meter_->options() == nullptr, GetParam().closes);
  EXPECT_EQ(app_.settings.PanelName == "edited", GetParam().applies);
  EXPECT_EQ(hl::ColorPicksShown().size(), GetParam().colourPickers);
  EXPECT_EQ(hl::FontPicksShown().size(), GetParam().fontPickers);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, OptionsEnter,
    ::testing::Values(
        EnterCase{"Cancel", [](FrmOption& d) { return d.CmdCan.get(); }, true, false, 0, 0},
        EnterCase{"Colour", [](FrmOption& d) { return d.cmdColor[2].get(); }, false, false, 1, 0},
        EnterCase{"Font", [](FrmOption& d) { return d.CmdFontSet.get(); }, false, false, 0, 1},
        EnterCase{"Apply", [](FrmOption& d) { return d.CmdApply.get(); }, false, true, 0, 0},
        EnterCase{"Ok", [](FrmOption& d) { return d.CmdOK.get(); }, true, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The frame tells which button Enter will press. It follows the focus among push buttons and falls
// back to OK for any other control.
TEST_F(Options, TheDefaultFrameGoesBackToOkWhenTheFocusLeavesTheButtons) {
  Start();
  Open();
  FrmOption& d = Dlg();
  EXPECT_TRUE(hl::ShowsDefaultFrame(*d.CmdOK));  // the focus is in the size box
  while (hl::FocusedControl() != d.CmdApply.get()) hl::PressKey(d.window(), hl::Key::Tab);
  EXPECT_FALSE(hl::ShowsDefaultFrame(*d.CmdOK));
  hl::PressKey(d.window(), hl::Key::Tab);  // round to the size box
  ASSERT_EQ(hl::FocusedControl(), d.TxtFormSize.get());
  EXPECT_TRUE(hl::ShowsDefaultFrame(*d.CmdOK));
  EXPECT_FALSE(hl::ShowsDefaultFrame(*d.CmdApply));
  d.TxtPanelName->SetText("edited");
  // The focus is in the size box, so Enter acts as OK: it applies the new panel name and closes
  // the dialog.
  hl::PressKey(d.window(), hl::Key::Enter);  // in a text box Enter is OK's
  platform::PumpEvents();
  EXPECT_EQ(meter_->options(), nullptr);
  EXPECT_EQ(app_.settings.PanelName, "edited");
}

}  // namespace
}  // namespace tavik
