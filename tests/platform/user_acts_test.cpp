// The user's acts on the dialog controls, delivered as each backend's system delivers them
// (user_input.h), and the program's own changes beside them: one table for every backend.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/user_acts.h"
#include "platform/window.h"
#include "user_input.h"

namespace {

using platform::Rect;
using platform_test::DialogKey;

// A dialog whose handlers write down each event they see, in order.
struct Dialog {
  // The controls below are built on this window, so it must stay the first member: it is made
  // before them and destroyed after them. Their order matters too, since the Tab rows rely on it.
  platform::Window window{{"tavik-acts-test", false, true}};
  platform::TextBox first{window, {10, 10, 150, 32}, {}};
  // The 3 is the most the user may type, counted in UTF-16 units; the program's own SetText is not
  // held to it.
  platform::TextBox limited{window, {10, 40, 150, 62}, {platform::TextAlign::Left, 3, false}};
  // A plain label, then a link, between the box and the check box in the Tab order.
  platform::Label caption{window, {200, 100, 290, 120}, {}};
  platform::Label link{window, {200, 130, 290, 150}, LinkStyle()};
  platform::CheckBox check{window, {10, 70, 150, 90}, "拡張表示", false};
  platform::ComboList list{window, {10, 100, 150, 124}};
  // A step of 0, which has to act as 1: two presses from 1 give 3.
  platform::UpDown unstepped{window, {160, 10, 176, 32}, 1, 180, 0};
  // The range is given backwards, 180 before 1. The control has to sort the ends itself: it starts
  // at 1 and stops at 180.
  platform::UpDown byFive{window, {160, 40, 176, 62}, 180, 1, 5};
  platform::Label swatch{window, {160, 70, 200, 90}, {}};
  platform::Button ok{window, {10, 200, 90, 225}, "OK", platform::ButtonRole::Default};
  platform::Button cancel{window, {100, 200, 180, 225}, "ｷｬﾝｾﾙ", platform::ButtonRole::Cancel};
  std::vector<std::string> events;

  Dialog() {
    // Large enough for the lowest button, which ends at 225, and the rightmost labels, which end
    // at 290.
    window.Resize(300, 240);
    window.Move(40, 40);
    // Three items, so the valid indexes are 0 to 2; a row below selects 3 to go past the end.
    for (const char* item : {"250ミリ秒", "1秒", "2秒"}) list.AddItem(item, 0);
    // The filter refuses '9' and sees every other character, backspace too.
    first.onKeyPress = [this](char32_t c) { return Log(c == U'9' ? "refused" : "key"), c != U'9'; };
    limited.onKeyPress = [this](char32_t) { return Log("key"), true; };
    check.onClick = [this] { Log("tick"); };
    list.onChange = [this] { Log("choose"); };
    unstepped.onChange = [this] { Log("spin"); };
    byFive.onChange = [this] { Log("spin"); };
    swatch.onClick = [this] { Log("label"); };
    caption.onClick = [this] { Log("caption"); };
    link.onClick = [this] { Log("link"); };
    ok.onClick = [this] { Log("ok"); };
    cancel.onClick = [this] { Log("cancel"); };
    window.Show();
    // Lets the window finish coming up before a row acts. The handlers are already set, so an
    // event raised by showing the window would land in the log and fail the rows that expect none.
    platform::PumpEvents();
  }

  void Log(const char* event) { events.emplace_back(event); }

  // Names just the three controls the focus rows ask about. The check box, list, spins and buttons
  // all read as "elsewhere", so a row expecting that shows that the focus left the named ones, not
  // where it went.
  std::string Focused() const {
    return first.HasFocus()     ? "first"
           : limited.HasFocus() ? "limited"
           : link.HasFocus()    ? "link"
                                : "elsewhere";
  }

  // Static, because the initializer of the link member calls it while the dialog is still being
  // built. The hand cursor is the one setting that differs from the plain caption, and it is what
  // makes the label a Tab stop that answers Enter and Space.
  static platform::LabelStyle LinkStyle() {
    platform::LabelStyle style;
    style.handCursor = true;
    return style;
  }
};

// One row is one test: the act runs on a new dialog, then the value is read as text and compared,
// and the logged events must match in number and order. An empty events list is a check too: the
// act must raise nothing.
struct ActRow {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  std::string name;
  std::function<void(Dialog&)> act;
  std::function<std::string(Dialog&)> value;  // what the control holds after the act
  std::string expected;
  std::vector<std::string> events;
  // GoogleTest finds this function through the argument's type when it prints a parameter, so a
  // failure shows the row's name and not the raw bytes of its members.
  friend void PrintTo(const ActRow& row, std::ostream* out) { *out << row.name; }
};

std::string Number(int value) { return std::to_string(value); }

// Builds the table once, on the first call, and hands out the same one afterwards. No lambda in it
// captures anything: whatever a row needs, it must reach through the dialog it is given.
const std::vector<ActRow>& Rows() {
  using platform_test::ChooseItem;
  using platform_test::PressDialogKey;
  using platform_test::SpinBy;
  using platform_test::Tick;
  using platform_test::TypeInto;
  const auto firstText = [](Dialog& d) { return d.first.Text(); };
  const auto limitedText = [](Dialog& d) { return d.limited.Text(); };
  const auto unstepped = [](Dialog& d) { return Number(d.unstepped.Value()); };
  const auto byFive = [](Dialog& d) { return Number(d.byFive.Value()); };
  // Joins the index and the item's text, so one string checks both: item 2, "2秒", reads "22秒", and
  // no selection reads "-1" with no text after it.
  const auto selected = [](Dialog& d) { return Number(d.list.Selected()) + d.list.Text(); };
  const auto checked = [](Dialog& d) { return Number(d.check.Value()); };
  const auto focused = [](Dialog& d) { return d.Focused(); };
  static const std::vector<ActRow> rows = {
      // Text boxes: each typed character passes the filter; the box raises nothing itself.
      {"typing_fills_the_box", [](Dialog& d) { TypeInto(d.window, d.first, "a€ｱ"); }, firstText,
       "a€ｱ", {"key", "key", "key"}},
      {"the_filter_drops_a_refused_character",
       [](Dialog& d) { TypeInto(d.window, d.first, "a9b"); }, firstText, "ab",
       {"key", "refused", "key"}},
      {"backspace_passes_the_filter_and_deletes",
       [](Dialog& d) { TypeInto(d.window, d.first, "ab\b"); }, firstText, "a",
       {"key", "key", "key"}},
      {"the_maximum_counts_a_pair_beyond_the_plane_as_two",
       [](Dialog& d) { TypeInto(d.window, d.limited, "a\U00020BB7b"); }, limitedText,
       "a\U00020BB7", {"key", "key", "key"}},
      {"a_pair_that_does_not_fit_goes_in_whole_or_not_at_all",
       [](Dialog& d) { TypeInto(d.window, d.limited, "ab\U00020BB7"); }, limitedText, "ab",
       {"key", "key", "key"}},
      {"the_programs_text_is_not_cut_and_raises_nothing",
       [](Dialog& d) { d.limited.SetText("abcdef"); }, limitedText, "abcdef", {}},
      // Spin controls: the range's minimum first, a step of at least 1, the ends hold.
      {"a_spin_starts_at_its_minimum", [](Dialog&) {}, byFive, "1", {}},
      {"a_step_of_zero_spins_by_one", [](Dialog& d) { SpinBy(d.window, d.unstepped, 2); },
       unstepped, "3", {"spin", "spin"}},
      {"spinning_below_the_minimum_changes_nothing",
       [](Dialog& d) { SpinBy(d.window, d.unstepped, -1); }, unstepped, "1", {}},
      {"the_last_step_stops_at_the_maximum",
       [](Dialog& d) {
         // From 172 the first press gives 177 and the second is cut from 182 to 180. The third
         // finds the maximum reached and raises nothing, hence two events for three presses.
         d.byFive.SetValue(172);
         SpinBy(d.window, d.byFive, 3);
       },
       byFive, "180", {"spin", "spin"}},
      {"the_programs_value_is_clamped_and_raises_nothing",
       [](Dialog& d) { d.byFive.SetValue(500); }, byFive, "180", {}},
      // Lists: each press that moves the selection is a choice.
      {"choosing_raises_once_for_each_press",
       [](Dialog& d) {
         // The program's own Select is not logged. The two events come from the presses that move
         // the selection from 0 to 1 and from 1 to 2.
         d.list.Select(0);
         ChooseItem(d.window, d.list, 2);
       },
       selected, "22秒", {"choose", "choose"}},
      {"choosing_upwards", [](Dialog& d) {
         d.list.Select(2);
         ChooseItem(d.window, d.list, 1);
       },
       selected, "11秒", {"choose"}},
      {"the_programs_choice_out_of_range_selects_nothing",
       [](Dialog& d) {
         // Selects a valid item first, so that "-1" proves the bad index cleared the selection and
         // did not merely leave an empty list as it was.
         d.list.Select(1);
         d.list.Select(3);
       },
       selected, "-1", {}},
      // Check boxes.
      {"a_tick_checks_and_raises", [](Dialog& d) { Tick(d.window, d.check); }, checked, "1",
       {"tick"}},
      {"a_second_tick_unchecks", [](Dialog& d) {
         Tick(d.window, d.check);
         Tick(d.window, d.check);
       },
       checked, "0", {"tick", "tick"}},
      {"the_programs_value_raises_nothing", [](Dialog& d) { d.check.SetValue(1); }, checked, "1",
       {}},
      // A label's colour keeps only its red, green and blue.
      {"a_labels_colour_drops_its_top_byte",
       [](Dialog& d) { d.swatch.SetBackColor(0xFF000000u | platform::Rgb(1, 2, 3)); },
       [](Dialog& d) { return Number(static_cast<int>(d.swatch.BackColor())); },
       Number(static_cast<int>(platform::Rgb(1, 2, 3))), {}},
      // The dialog's keys.
      {"tab_moves_to_the_next_control", [](Dialog& d) {
         d.first.SetFocus();
         PressDialogKey(d.window, DialogKey::Tab);
       },
       focused, "limited", {}},
      {"shift_tab_moves_back", [](Dialog& d) {
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::ShiftTab);
       },
       focused, "first", {}},
      {"enter_in_a_text_box_presses_the_default_button", [](Dialog& d) {
         // The focus is expected to stay in the box: Enter presses the button without moving to
         // it.
         d.first.SetFocus();
         PressDialogKey(d.window, DialogKey::Enter);
       },
       focused, "first", {"ok"}},
      {"escape_presses_the_cancel_button", [](Dialog& d) {
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::Escape);
       },
       focused, "limited", {"cancel"}},
      // A link is a Tab stop that keeps Enter: Enter and Space on it are its click.
      {"tab_passes_a_plain_label_to_a_link", [](Dialog& d) {
         // The caption was made between these two controls, so reaching the link in one press
         // shows that a plain label is no Tab stop.
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::Tab);
       },
       focused, "link", {}},
      {"shift_tab_from_a_link_passes_the_plain_label", [](Dialog& d) {
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::Tab);
         PressDialogKey(d.window, DialogKey::ShiftTab);
       },
       focused, "limited", {}},
      {"enter_on_a_link_clicks_it_not_the_default_button", [](Dialog& d) {
         // The log must hold "link" alone; an "ok" beside it would mean that the key had reached
         // the default button as well.
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::Tab);
         PressDialogKey(d.window, DialogKey::Enter);
       },
       focused, "link", {"link"}},
      {"space_on_a_link_clicks_it", [](Dialog& d) {
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::Tab);
         PressDialogKey(d.window, DialogKey::Space);
       },
       focused, "link", {"link"}},
      {"escape_on_a_link_presses_the_cancel_button", [](Dialog& d) {
         // A link takes Enter and Space for itself but leaves Escape to the dialog.
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::Tab);
         PressDialogKey(d.window, DialogKey::Escape);
       },
       focused, "link", {"cancel"}},
      {"a_hidden_link_is_passed_by", [](Dialog& d) {
         // With the link hidden, Tab goes on to a control that Focused() does not name. The Enter
         // after it tells more: it yields "ok", where a link still holding the focus would have
         // logged "link".
         d.link.SetVisible(false);
         d.limited.SetFocus();
         PressDialogKey(d.window, DialogKey::Tab);
         PressDialogKey(d.window, DialogKey::Enter);
       },
       focused, "elsewhere", {"ok"}},
  };
  return rows;
}

class UserActs : public testing::TestWithParam<ActRow> {};

// Runs one row. The dialog is made anew each time, so neither values nor logged events carry over
// from another row.
TEST_P(UserActs, LeaveTheValueAndRaiseTheEvents) {
  const ActRow& row = GetParam();
  Dialog dialog;
  row.act(dialog);
  // Handles whatever the act left in the queue, so that a late event is in the log before the
  // comparison.
  platform::PumpEvents();
  EXPECT_EQ(row.value(dialog), row.expected);
  EXPECT_EQ(dialog.events, row.events);
}

INSTANTIATE_TEST_SUITE_P(OnControls, UserActs, testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

// What of the user's text goes into a full box of three UTF-16 units, in place of a
// selection of some of them.
TEST(UserActsFitting, CountsUtf16UnitsAndTheSelectionTypedOver) {
  platform::Window window({"tavik-fit-test", false, true});
  platform::TextBox box(window, {10, 10, 150, 32}, {platform::TextAlign::Left, 3, false});
  platform::TextBox unlimited(window, {10, 40, 150, 62}, {});
  // Fills two of the three units through the program. What the user can still add is 3 - 2 plus
  // the units typed over: one with nothing selected, three with both selected.
  box.SetText("ab");
  // No maximum here, so each row's text must come back whole, whatever it replaces.
  unlimited.SetText("abcdef");
  const struct {
    std::string adding;
    int replaced;
    std::string fits;
  } rows[] = {{"x", 0, "x"},
              {"xy", 0, "x"},
              {"\U00020BB7", 0, ""},  // a pair needs two units, one is left
              {"\U00020BB7", 1, "\U00020BB7"},
              {"xyz", 2, "xyz"},
              {"xyzw", 2, "xyz"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.adding + " over " + std::to_string(row.replaced));
    // The rows share both boxes, so their numbers hold only while this call leaves the text as it
    // is: it answers what would fit and inserts nothing.
    EXPECT_EQ(platform::UserActs::Fitting(box, row.adding, row.replaced), row.fits);
    EXPECT_EQ(platform::UserActs::Fitting(unlimited, row.adding, row.replaced), row.adding);
  }
}

}  // namespace
