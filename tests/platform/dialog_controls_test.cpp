// The dialog controls, the window's title, width and font, and deferred functions, as either
// backend keeps them without the user's hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/window.h"
#include "wait_support.h"

namespace {

using platform::Rect;

// Creates controls on a window and checks that what the program sets can be read back, clamped or
// masked where the rules for ranges and colours ask for it. The fixture holds a new window for
// each test, and the controls are locals of the test body, so they are destroyed before the window
// they were made on. Frame sizes differ between systems, so the width test measures the frame
// instead of naming a number. Deferred functions wait for a pump, so the tests of them look at the
// state both before and after pumping.
class DialogControls : public ::testing::Test {
 protected:
  // The client height of 240 set here is what the width test expects to find unchanged at its end.
  void SetUp() override {
    window.Resize(320, 240);
    window.Move(40, 40);
  }

  platform::Window window{{"tavik-dialog-test", false, true}};
};

TEST_F(DialogControls, ComboListKeepsItemsAndItsSelection) {
  platform::ComboList list(window, {10, 10, 120, 30});
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.Text(), "");
  // AddItem returns the index of the new item, which is the old count.
  EXPECT_EQ(list.AddItem("250ミリ秒", 250), 0);
  EXPECT_EQ(list.AddItem("1秒", 1000), 1);
  EXPECT_EQ(list.AddItem("負", -7), 2);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.ItemText(0), "250ミリ秒");
  EXPECT_EQ(list.ItemData(1), 1000);
  EXPECT_EQ(list.ItemData(2), -7);
  EXPECT_EQ(list.Selected(), -1);  // adding selects nothing
  const struct {
    int index;
    int selected;
    const char* text;
  } cases[] = {{1, 1, "1秒"}, {0, 0, "250ミリ秒"}, {3, -1, ""},
               {2, 2, "負"},  {-1, -1, ""},        {-5, -1, ""}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.index);
    // The rows act on one list in turn, so 3 is tried while item 0 is selected and must clear the
    // selection, not leave it at 0.
    list.Select(row.index);
    EXPECT_EQ(list.Selected(), row.selected);
    EXPECT_EQ(list.Text(), row.text);
  }
}

TEST_F(DialogControls, TextBoxGivesBackWhatWasSet) {
  platform::TextBox box(window, {10, 10, 120, 30}, {platform::TextAlign::Right, 10, false});
  // The limit of 3 and the read-only flag do not bind SetText: the seven characters of メモリメーター
  // come back whole.
  platform::TextBox readOnly(window, {10, 40, 120, 60}, {platform::TextAlign::Right, 3, true});
  for (const std::string text : {"120", "メモリメーター", "ﾋﾟｸｾﾙ", "Ｖａｎｔｅｌ 表示", "", "a€b"}) {
    SCOPED_TRACE(text);
    box.SetText(text);
    EXPECT_EQ(box.Text(), text);
    readOnly.SetText(text);
    EXPECT_EQ(readOnly.Text(), text);
  }
}

TEST_F(DialogControls, SetFocusMovesTheFocusOnAShownWindow) {
  platform::TextBox first(window, {10, 10, 120, 30}, {});
  platform::TextBox second(window, {10, 40, 120, 60}, {});
  window.Show();
  // Events raised by showing the window are handled first, so that they cannot move the focus
  // after SetFocus has placed it.
  platform::PumpEvents();
  second.SetFocus();
  EXPECT_TRUE(second.HasFocus());
  EXPECT_FALSE(first.HasFocus());
  first.SetFocus();
  EXPECT_TRUE(first.HasFocus());
  EXPECT_FALSE(second.HasFocus());
}

TEST_F(DialogControls, CheckBoxKeepsItsValueAndEnabledState) {
  for (const bool pushLike : {false, true}) {
    SCOPED_TRACE(pushLike);
    platform::CheckBox box(window, {10, 10, 150, 30}, "拡張表示", pushLike);
    EXPECT_EQ(box.Value(), 0);
    EXPECT_TRUE(box.Enabled());
    box.SetValue(1);
    EXPECT_EQ(box.Value(), 1);
    box.SetEnabled(false);
    EXPECT_FALSE(box.Enabled());
    EXPECT_EQ(box.Value(), 1);  // disabling keeps the value
    box.SetValue(0);
    EXPECT_EQ(box.Value(), 0);
    box.SetEnabled(true);
    EXPECT_TRUE(box.Enabled());
  }
}

TEST_F(DialogControls, UpDownClampsIntoItsRange) {
  platform::UpDown spin(window, {130, 10, 146, 30}, 1, 180, 1);
  EXPECT_EQ(spin.Minimum(), 1);
  EXPECT_EQ(spin.Maximum(), 180);
  const struct {
    int set;
    int value;
  } cases[] = {{50, 50}, {1, 1}, {180, 180}, {181, 180}, {0, 1}, {-40, 1}, {100000, 180}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.set);
    // Values outside the range go to the nearer end: 181 becomes 180, and 0 and -40 become 1.
    spin.SetValue(row.set);
    EXPECT_EQ(spin.Value(), row.value);
  }
}

// Each backend starts at the minimum and orders a range given upside down.
TEST_F(DialogControls, UpDownStartsAtItsMinimum) {
  const struct {
    int low, high;
    int minimum, maximum;
  } cases[] = {{-5, 5, -5, 5}, {1, 180, 1, 180}, {20, 10, 10, 20}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.low);
    // The bounds are ordered before the start is picked, so 20, 10 starts at 10 and not at the
    // first number given.
    platform::UpDown spin(window, {130, 10, 146, 30}, row.low, row.high, 0);
    EXPECT_EQ(spin.Minimum(), row.minimum);
    EXPECT_EQ(spin.Maximum(), row.maximum);
    EXPECT_EQ(spin.Value(), row.minimum);
  }
}

TEST_F(DialogControls, LabelKeepsItsBackColourAndFont) {
  platform::Label swatch(window, {10, 10, 40, 30}, {});
  platform::Label other(window, {50, 10, 80, 30}, {});
  swatch.SetBackColor(platform::Rgb(0, 128, 255));
  EXPECT_EQ(swatch.BackColor(), platform::Rgb(0, 128, 255));
  swatch.SetBackColor(platform::Rgb(12, 34, 56));
  EXPECT_EQ(swatch.BackColor(), platform::Rgb(12, 34, 56));
  EXPECT_NE(other.BackColor(), platform::Rgb(12, 34, 56));  // a label's own colour only
  swatch.SetBackColor(0xFF000000u | platform::Rgb(1, 2, 3));  // a hand-edited top byte
  EXPECT_EQ(swatch.BackColor(), platform::Rgb(1, 2, 3));
  const platform::FontSpec preview{"ＭＳ Ｐゴシック", 12, true, true, false, false};
  swatch.SetFont(preview);
  EXPECT_EQ(swatch.Font(), preview);
  // This font leaves the trailing flags at their defaults, so the comparison fails if SetFont
  // keeps any that the first font turned on.
  const platform::FontSpec plain{"ＭＳ Ｐゴシック", 9};
  swatch.SetFont(plain);
  EXPECT_EQ(swatch.Font(), plain);
}

TEST_F(DialogControls, WindowTitleAndOuterWidth) {
  window.SetTitle("Vantel メモリメーターの設定");
  EXPECT_EQ(window.Title(), "Vantel メモリメーターの設定");
  const Rect before = window.Bounds();
  EXPECT_GT(before.Width(), 320);  // the frame around the client area
  const int clientHeight = window.surface().ScaleHeightPixels();
  std::optional<int> frame;  // the system's, the same for every width
  for (const int width : {482, 266, 400}) {
    SCOPED_TRACE(width);
    // The width asked for includes the frame, so the client area gets less, while its height and
    // the window's top left corner must stay.
    window.SetOuterWidth(width);
    const int client = window.surface().ScaleWidthPixels();
    EXPECT_LT(client, width);
    // The first width tells how wide the frame is here, and the later widths must lose exactly as
    // much.
    if (!frame) frame = width - client;
    EXPECT_EQ(width - client, *frame);
    EXPECT_EQ(window.surface().ScaleHeightPixels(), clientHeight);
    const Rect after = window.Bounds();
    // Where the window manager owns the frames, the exact outer size is not checked; the client
    // sizes above are checked in either case.
    if (!platform_test::FramesAreTheWindowManagers()) {
      EXPECT_EQ(after.Width(), width);
      EXPECT_EQ(after.Height(), before.Height());
    }
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
  }
  EXPECT_EQ(window.surface().ScaleHeightPixels(), 240);
  EXPECT_GT(window.PixelsPerInchY(), 0);
  EXPECT_FALSE(window.Font().name.empty());
  EXPECT_GT(window.Font().sizePoints, 0);
}

TEST_F(DialogControls, DeferRunsAtTheNextPumpNotBefore) {
  // Clears what setting up the window may have queued, so that the next pump starts from the two
  // functions below.
  platform::PumpEvents();
  std::vector<int> ran;
  platform::Defer([&] { ran.push_back(1); });
  platform::Defer([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  platform::PumpEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  platform::PumpEvents();
  EXPECT_EQ(ran.size(), 2u);  // once each
}

// The dialog closes itself so: its button's handler defers the drop of the whole window.
TEST(DialogClose, AWindowMayBeDroppedFromItsButtonsDeferredFunction) {
  // The window is declared first because the controls' initialisers use it, and because members
  // are destroyed in reverse order, which keeps it alive until the last control has gone.
  struct Dialog {
    platform::Window window{{"tavik-close-test", false, true}};
    platform::Label label{window, {10, 10, 100, 30}, {}};
    platform::TextBox box{window, {10, 40, 100, 60}, {}};
    platform::CheckBox check{window, {10, 70, 100, 90}, "c", false};
    platform::ComboList list{window, {10, 100, 100, 120}};
    platform::UpDown spin{window, {110, 40, 126, 60}, 0, 9, 1};
    platform::Frame frame{window, {5, 5, 200, 200}, "枠"};
    platform::Button ok{window, {10, 130, 100, 160}, "OK", platform::ButtonRole::Default};
  };
  auto dialog = std::make_unique<Dialog>();
  dialog->window.Resize(220, 220);
  dialog->window.Show();
  dialog->box.SetFocus();
  int handled = 0;
  bool dropped = false;
  dialog->ok.onClick = [&] {
    ++handled;
    // Resetting the dialog directly here would destroy the button, and the handler stored in it,
    // while that handler is still running. The references stay good until the pump because dialog
    // and dropped are locals of the test, not of the handler.
    platform::Defer([&] {
      dialog.reset();
      dropped = true;
    });
    EXPECT_NE(dialog, nullptr);  // still there while the handler runs
  };
  platform_test::PressButton(dialog->ok);
  EXPECT_EQ(handled, 1);
  // Pressing the button has run its handler but not the deferred function, which needs the pump
  // below.
  EXPECT_FALSE(dropped);
  platform::PumpEvents();
  EXPECT_TRUE(dropped);
  EXPECT_EQ(dialog, nullptr);
  platform::PumpEvents();  // nothing of the dropped window is left to run
}

}  // namespace
