/*
 * Drives the gauge's popup menu and the About box of a running meter, and checks the text of the
 * memory line by itself. Choose sets the answer first and then releases the right button over the
 * gauge, so within one call the menu opens, is recorded and gets its answer. LastShown reads that
 * record and needs an earlier Choose; Form needs a loaded menu form, which the tests get by
 * choosing About. Each meter test calls Start itself, because the settings file and the cleaner
 * have to be in place before it.
 */
#include <gtest/gtest.h>

#include "app/settings.h"
#include "platform/program.h"
#include "menu/frm_menu.h"
#include "meter_fixture.h"

namespace tavik {
namespace {

using testing::MeterTest;

class Menu : public MeterTest {
 protected:
  // Right-clicks the gauge and chooses the item (none: dismisses the menu).
  void Choose(std::optional<int> item) {
    // The chooser stays installed after Choose returns, so it holds the item by value; a reference
    // to the parameter would dangle.
    platform::headless::SetMenuChooser(
        [item](const std::vector<platform::MenuItem>&) { return item; });
    platform::headless::MouseUp(meter_->gauge().window(), platform::MouseButton::Right, 40, 40);
  }
  // The item constants of FrmMenu double as positions in the list, so a change in the order of the
  // menu has to change both. A position past the end throws instead of reading stray memory.
  const platform::MenuItem& LastShown(int item) {
    return platform::headless::MenusShown().back().at(item);
  }
  // Dereferences without a check, so call it while the form is loaded, not after the box has
  // closed.
  FrmMenu& Form() { return *meter_->loadedMenu(); }
};

TEST_F(Menu, ItemsInOrderWithTheirAccessKeys) {
  Start();
  Choose(std::nullopt);
  const auto& items = platform::headless::MenusShown().back();
  const std::vector<std::string> captions = {"常に手前に表示(&T)", "位置固定(&F)",
                                             "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ(&C)",     "設定(&O)",
                                             "ﾊﾞｰｼﾞｮﾝ情報(&A)",   "-",
                                             "終了(&X)"};
  // Stops the test on a wrong count, since the loop below indexes both lists by the same number.
  ASSERT_EQ(items.size(), captions.size());
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].caption, captions[i]);
  EXPECT_TRUE(items[FrmMenu::mnuDummy].separator);
  // Other buttons open nothing.
  platform::headless::MouseUp(meter_->gauge().window(), platform::MouseButton::Left, 1, 1);
  // Still the one menu from Choose: the left button added none to the record.
  EXPECT_EQ(platform::headless::MenusShown().size(), 1u);
}

TEST_F(Menu, CleaningIsEnabledOnlyWithACleanerAndASize) {
  const struct {
    bool cleaner;
    std::int32_t size;
    bool enabled;
  } cases[] = {{true, 16, true}, {true, 0, false}, {false, 16, false}, {false, 0, false}};
  InstallCleaner();
  Start();
  // Goes through all four combinations. The fields are set directly after the start, so the menu
  // must read them each time it opens and not keep a state from the start.
  for (const auto& c : cases) {
    app_.MemClnExists = c.cleaner;
    app_.settings.MemClnSZ = c.size;
    Choose(std::nullopt);
    EXPECT_EQ(LastShown(FrmMenu::mnuMemCl).enabled, c.enabled) << c.cleaner << " " << c.size;
  }
}

TEST_F(Menu, TogglesShowTheirCheckMarksAndTakeEffectAtOnce) {
  Start();
  Choose(std::nullopt);
  // Start got no settings text, so these are the defaults: on top, and not fixed.
  EXPECT_TRUE(LastShown(FrmMenu::mnuTop).checked);
  EXPECT_FALSE(LastShown(FrmMenu::mnuFix).checked);
  Choose(FrmMenu::mnuTop);
  EXPECT_FALSE(meter_->gauge().window().TopMost());
  Choose(FrmMenu::mnuFix);
  // Opened and dismissed merely to read the marks again; a record made before the toggles would
  // still show the old ones.
  Choose(std::nullopt);
  EXPECT_FALSE(LastShown(FrmMenu::mnuTop).checked);
  EXPECT_TRUE(LastShown(FrmMenu::mnuFix).checked);
  Choose(FrmMenu::mnuTop);
  EXPECT_TRUE(meter_->gauge().window().TopMost());
  EXPECT_FALSE(platform::PathExists(PathIn("tavik.ini")));  // only the close writes
}

TEST_F(Menu, CleaningFromTheMenuPausesSamplingAroundTheWait) {
  // The cleaner sleeps 0.3 seconds, which leaves a wait for the posted event to run in.
  InstallCleaner(0.3);
  Start("MemClnSZ=40\n");
  // Turns true only if the event ran. Without this flag the expectations inside it could be
  // skipped unnoticed.
  bool checked = false;
  // Posted before the choice, so it runs when the wait for the cleaner handles events. It sees the
  // state in the middle of a cleaning: sampling stopped, the gauge still shown.
  platform::headless::PostEvent([&] {
    EXPECT_FALSE(meter_->gauge().timer().Enabled());
    EXPECT_TRUE(meter_->gauge().window().Visible());
    checked = true;
  });
  Choose(FrmMenu::mnuMemCl);
  EXPECT_TRUE(checked);
  EXPECT_EQ(Cleanings(), "-g 40\n");
  EXPECT_TRUE(meter_->gauge().timer().Enabled());
  EXPECT_FALSE(meter_->gauge().timerAtClMinInt().Enabled());  // no hold from the menu
  // With the cleaner's file gone, choosing the item must still leave the sampling timer running.
  std::filesystem::remove(PathIn("sorbela.dll"));
  Choose(FrmMenu::mnuMemCl);
  EXPECT_TRUE(meter_->gauge().timer().Enabled());
}

TEST_F(Menu, TheAboutBoxLayoutAndTexts) {
  // The total is exactly 130,548 KB. Half of it comes out as 66,840,550 bytes, or 65,273.97 KB,
  // and is expected as 65,274, so the line rounds and does not cut.
  SetUsage(50, 133681152);
  Start();
  Choose(FrmMenu::mnuAbout);
  platform::Window& about = Form().window();
  EXPECT_TRUE(about.Visible());
  EXPECT_EQ(platform::headless::Title(about), "バージョン情報");
  EXPECT_FALSE(platform::headless::ShownInTaskbar(about));
  const auto labels = platform::headless::Labels(about);
  // The labels are told apart by position alone: version box, mail link, web link, memory line.
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0]->Text(),
            "\rVantel メモリメーター  Version 1.25\r\rCopyright (C) 2026 Vantel. All rights reserved.");
  EXPECT_EQ(labels[0]->Bounds(), (platform::Rect{0, 0, 289, 105}));
  EXPECT_TRUE(platform::headless::StyleOf(*labels[0]).border);
  EXPECT_EQ(labels[1]->Text(), "tavik@vantel.example");
  EXPECT_EQ(labels[1]->Bounds().left, 104);
  EXPECT_TRUE(platform::headless::StyleOf(*labels[1]).handCursor);
  EXPECT_EQ(platform::headless::StyleOf(*labels[1]).foreColor, platform::Rgb(0, 0, 255));
  EXPECT_EQ(labels[2]->Text(), "https://vantel.example/tavik/");
  EXPECT_EQ(labels[3]->Text(), "Total : 130,548KB  Free : 65,274KB");
  // Starts at 104 while the version box ends at 105, so the two overlap by one pixel row.
  EXPECT_EQ(labels[3]->Bounds(), (platform::Rect{0, 104, 289, 121}));
  // The memory line lies on the dialog's face, apart from the white version box.
  EXPECT_EQ(labels[3]->BackColor(), platform::DialogFaceColor());
  EXPECT_NE(labels[3]->BackColor(), labels[0]->BackColor());
  const auto buttons = platform::headless::Buttons(about);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(platform::headless::CaptionOf(*buttons[0]), "OK");
  EXPECT_TRUE(platform::headless::IsDefault(*buttons[0]));
  EXPECT_EQ(platform::headless::BoundsOf(*buttons[0]), (platform::Rect{0, 120, 289, 153}));
  ASSERT_EQ(platform::headless::Icons(about).size(), 1u);
  EXPECT_EQ(platform::headless::BoundsOf(*platform::headless::Icons(about)[0]),
            (platform::Rect{8, 8, 40, 40}));
  // Centred on the screen, client area 288 x 152.
  const platform::Rect b = about.Bounds();
  // The centre of a 1024 by 768 screen; the tolerance of one pixel allows for halving an odd width
  // or height.
  EXPECT_NEAR(b.left + b.Width() / 2.0, 512, 1);
  EXPECT_NEAR(b.top + b.Height() / 2.0, 384, 1);
}

TEST_F(Menu, LinksAreHandedToTheSystem) {
  Start();
  Choose(FrmMenu::mnuAbout);
  auto labels = platform::headless::Labels(Form().window());
  platform::headless::Click(*labels[1]);
  platform::headless::Click(*labels[2]);
  // A link that fails to open is still recorded, which is why the web address is expected twice
  // below.
  platform::headless::SetOpenLinkWorks(false);
  platform::headless::Click(*labels[2]);  // not reported
  EXPECT_EQ(platform::headless::OpenedLinks(),
            (std::vector<std::string>{"mailto:tavik@vantel.example",
                                      "https://vantel.example/tavik/",
                                      "https://vantel.example/tavik/"}));
}

// By the keyboard: the box opens on OK; Tab goes round the links and OK in creation order,
// Enter or Space on a link opens it as a click does, Enter on OK closes the box.
TEST_F(Menu, LinksAreReachedByTabAndOpenedByEnterOrSpace) {
  namespace hl = platform::headless;
  Start();
  Choose(FrmMenu::mnuAbout);
  platform::Window& about = Form().window();
  const auto labels = hl::Labels(about);
  const platform::Button* ok = hl::Buttons(about)[0];
  EXPECT_EQ(hl::FocusedControl(), ok);
  // OK comes last in the order, so one Tab from it wraps round to the first link. Labels 0 and 3
  // are plain text and are passed over.
  hl::PressKey(about, hl::Key::Tab);
  EXPECT_EQ(hl::FocusedControl(), labels[1]);
  hl::PressKey(about, hl::Key::Enter);
  hl::PressKey(about, hl::Key::Tab);
  EXPECT_EQ(hl::FocusedControl(), labels[2]);
  hl::PressKey(about, hl::Key::Space);
  EXPECT_EQ(hl::OpenedLinks(), (std::vector<std::string>{"mailto:tavik@vantel.example",
                                                         "https://vantel.example/tavik/"}));
  // Enter on a link must not reach OK, the default button, which would have closed the box.
  EXPECT_TRUE(about.Visible());
  hl::PressKey(about, hl::Key::Tab);
  EXPECT_EQ(hl::FocusedControl(), ok);
  hl::PressKey(about, hl::Key::Enter);
  EXPECT_EQ(meter_->loadedMenu(), nullptr);
}

TEST_F(Menu, OkUnloadsAndTheNextOpeningBuildsFreshTexts) {
  SetUsage(50);
  Start();
  Choose(FrmMenu::mnuAbout);
  // Kept through the unloading to read the labels of the closed box, so the window and its labels
  // must stay alive then.
  platform::Window& about = Form().window();
  platform::headless::Click(*platform::headless::Buttons(about)[0]);
  EXPECT_FALSE(about.Visible());
  EXPECT_EQ(meter_->loadedMenu(), nullptr);
  SetUsage(25);
  Tick();  // not written while unloaded
  EXPECT_EQ(platform::headless::Labels(about)[3]->Text(), "Total : 102,400KB  Free : 51,200KB");
  // Opening the popup is enough to write the texts anew, even when it is dismissed: 75 percent of
  // 102,400 KB is now free, which gives 76,800.
  Choose(std::nullopt);
  EXPECT_EQ(platform::headless::Labels(about)[3]->Text(), "Total : 102,400KB  Free : 76,800KB");
  // The close box unloads too.
  Choose(FrmMenu::mnuAbout);
  platform::headless::RequestClose(about);
  EXPECT_EQ(meter_->loadedMenu(), nullptr);
}

TEST_F(Menu, QuitSavesEverySettingAndEnds) {
  Start();
  Choose(FrmMenu::mnuTop);
  Choose(FrmMenu::mnuFix);
  meter_->gauge().window().Move(120, 80);
  // The exception passes out through Choose, so the settings must be in the file before it is
  // thrown. The place is written in pixels and the two switches as words.
  EXPECT_THROW(Choose(FrmMenu::mnuQuit), testing::ProgramEnded);
  const std::string ini = PathIn("tavik.ini");
  EXPECT_EQ(ReadSetting(ini, "Setting", "TopMost"), "False");
  EXPECT_EQ(ReadSetting(ini, "Setting", "FormFix"), "True");
  EXPECT_EQ(ReadSetting(ini, "Setting", "Top"), "80");
  EXPECT_EQ(ReadSetting(ini, "Setting", "Left"), "120");
}

TEST(MemoryLine, KilobytesGroupedByThrees) {
  MemorySample sample;
  sample.TotalPhys = 133681152;
  sample.AvailPhys = 43122688;
  EXPECT_EQ(MemoryLine(sample), "Total : 130,548KB  Free : 42,112KB");
  // Needs the 64-bit literal, as the product does not fit in 32 bits. It gives two separators, and
  // the zero beside it must still print one digit.
  sample.TotalPhys = 64ull << 30;
  sample.AvailPhys = 0;
  EXPECT_EQ(MemoryLine(sample), "Total : 67,108,864KB  Free : 0KB");
}

}  // namespace
}  // namespace tavik
