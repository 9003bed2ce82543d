// The dialog's keys on GTK as the system's dialogs have them: Enter presses the focused push
// button, else the default one (from a text box too); Escape presses the cancel button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/gtk/native_handle.h"
#include "support.h"

namespace {

// Each key case builds a window with a text box, a check box and three push buttons, focuses the
// control its row names, sends one real key press and compares what the click handlers wrote with
// the row's text. The other test sends Tab twice and watches where the focus goes. Both first wait
// until the window is active, because the key goes to whichever window has the keyboard focus at
// that moment.
enum class Focus { TextBox, CheckBox, Cancel, Other };

struct KeyRow {
  std::string name;
  friend void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }
  Focus focus;
  const char* key;
  std::string pressed;  // the button that is to be pressed, "" for none
};

class DialogKeys : public testing::TestWithParam<KeyRow> {};

TEST_P(DialogKeys, PressTheirButton) {
  const KeyRow& row = GetParam();
  platform::Window window({"tavik-keys-test", false, true});
  window.Resize(300, 200);
  platform::TextBox box(window, {10, 10, 120, 30}, {});
  platform::CheckBox check(window, {10, 40, 120, 60}, "c", false);
  platform::Button ok(window, {10, 100, 80, 125}, "OK", platform::ButtonRole::Default);
  platform::Button cancel(window, {90, 100, 160, 125}, "ｷｬﾝｾﾙ", platform::ButtonRole::Cancel);
  platform::Button other(window, {170, 100, 240, 125}, "適用", platform::ButtonRole::Normal);
  // The handlers append instead of assigning, so a key that pressed two buttons would leave a text
  // like "okcancel" and fail the comparison.
  std::string pressed;
  ok.onClick = [&] { pressed += "ok"; };
  cancel.onClick = [&] { pressed += "cancel"; };
  other.onClick = [&] { pressed += "other"; };
  window.Show();
  GtkWidget* focus = nullptr;
  switch (row.focus) {
    case Focus::TextBox: focus = platform::gtk::NativeHandle(box); break;
    case Focus::CheckBox: focus = platform::gtk::NativeHandle(check); break;
    case Focus::Cancel: focus = platform::gtk::NativeHandle(cancel); break;
    case Focus::Other: focus = platform::gtk::NativeHandle(other); break;
  }
  GtkWidget* top = platform::gtk::NativeHandle(window);
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return gtk_test::Active(top); }));
  gtk_widget_grab_focus(focus);
  platform::PumpEvents();
  // Return in the text box and on the check box both end in "ok", so a focus that had not moved
  // could go unnoticed without this check.
  ASSERT_TRUE(gtk_widget_is_focus(focus));
  // Success means only that the tool sent the key; GTK handles it in the pumping that follows.
  ASSERT_TRUE(gtk_test::PressKey(row.key));
  // The result is not needed: if no click comes within the five seconds, the comparison below
  // fails on the empty text.
  gtk_test::PumpUntil([&] { return !pressed.empty(); });
  // The wait ends at the first click; one more round lets a second, unwanted one arrive.
  platform::PumpEvents();
  EXPECT_EQ(pressed, row.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeys,
    testing::ValuesIn(std::vector<KeyRow>{
        {"enter_in_a_text_box_presses_the_default", Focus::TextBox, "Return", "ok"},
        {"enter_on_a_check_box_presses_the_default", Focus::CheckBox, "Return", "ok"},
        {"enter_on_a_push_button_presses_it", Focus::Other, "Return", "other"},
        {"enter_on_the_cancel_button_presses_it", Focus::Cancel, "Return", "cancel"},
        {"escape_presses_cancel", Focus::TextBox, "Escape", "cancel"},
        {"escape_from_a_push_button_presses_cancel", Focus::Other, "Escape", "cancel"},
    }),
    [](const auto& info) { return info.param.name; });

// Tab runs through the controls in the order they were made, not by their places.
TEST(DialogFocusOrder, TabFollowsCreationOrder) {
  platform::Window window({"tavik-tab-test", false, true});
  window.Resize(300, 200);
  platform::TextBox second(window, {10, 100, 120, 120}, {});  // lower, but made first
  platform::TextBox first(window, {10, 10, 120, 30}, {});
  platform::Button button(window, {150, 10, 220, 35}, "OK", platform::ButtonRole::Default);
  window.Show();
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return gtk_test::Active(platform::gtk::NativeHandle(window)); }));
  second.SetFocus();
  platform::PumpEvents();
  ASSERT_TRUE(second.HasFocus());
  // The focus has to be on the box made first before the next Tab goes out, hence the wait between
  // the two presses.
  ASSERT_TRUE(gtk_test::PressKey("Tab"));
  EXPECT_TRUE(gtk_test::PumpUntil([&] { return first.HasFocus(); }));
  ASSERT_TRUE(gtk_test::PressKey("Tab"));
  EXPECT_TRUE(gtk_test::PumpUntil([&] {
    return gtk_widget_is_focus(platform::gtk::NativeHandle(button));
  }));
}

}  // namespace
