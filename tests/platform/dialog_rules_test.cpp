// The keyboard rules of a dialog that every backend applies: Tab round the stops, the default
// button's frame, what Enter and Escape press.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog_rules.h"

namespace {

using platform::DialogStop;
using platform::kNoStop;

// A text box, a push-like check box, then the buttons 適用, OK (default) and キャンセル.
std::vector<DialogStop> Dialog() {
  return {{},
          {},
          {.pushButton = true},
          {.pushButton = true, .isDefault = true},
          {.pushButton = true, .isCancel = true}};
}

TEST(DialogRules, TabGoesRoundPastWhatCannotTakeTheFocus) {
  const struct {
    const char* name;
    int cannotFocus;  // the stop that is hidden or disabled; kNoStop: none
    int focused;
    bool backward;
    int next;
  } rows[] = {
      {"forward", kNoStop, 0, false, 1},
      {"round_forward", kNoStop, 4, false, 0},
      {"round_backward", kNoStop, 0, true, 4},
      {"from_none_the_first", kNoStop, kNoStop, false, 0},
      {"from_none_backward_the_last", kNoStop, kNoStop, true, 4},
      {"past_a_disabled_stop", 1, 0, false, 2},
      {"past_a_hidden_stop_backward", 4, 0, true, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto stops = Dialog();
    if (row.cannotFocus != kNoStop) stops[static_cast<std::size_t>(row.cannotFocus)].canFocus = false;
    EXPECT_EQ(platform::NextStop(stops, row.focused, row.backward), row.next);
  }
}

TEST(DialogRules, TabFindsNothingWhenNoStopCanTakeTheFocus) {
  std::vector<DialogStop> stops(3, DialogStop{.canFocus = false});
  EXPECT_EQ(platform::NextStop(stops, 1, false), kNoStop);
  EXPECT_EQ(platform::NextStop({}, kNoStop, false), kNoStop);
  // The only stop that can take the focus is next to itself.
  stops[1].canFocus = true;
  EXPECT_EQ(platform::NextStop(stops, 1, true), 1);
}

TEST(DialogRules, DefaultFrameFollowsTheFocusedPushButton) {
  const struct {
    const char* name;
    int focused;
    int framed;
  } rows[] = {
      {"on_a_text_box_the_default", 0, 3},
      {"on_a_push_like_check_box_the_default", 1, 3},
      {"on_a_push_button_that_one", 2, 2},
      {"on_the_cancel_button_that_one", 4, 4},
      {"on_none_the_default", kNoStop, 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(platform::DefaultFrameStop(Dialog(), row.focused), row.framed);
  }
  std::vector<DialogStop> noDefault = {{}, {.pushButton = true}};
  EXPECT_EQ(platform::DefaultFrameStop(noDefault, 0), kNoStop);
}

// Two links, then OK (default), as the About box: the links are stops in creation order, the
// first focus passes them, and Enter on a link presses nothing of the window's.
TEST(DialogRules, ALinkIsAStopThatKeepsEnterAndTakesNoFirstFocus) {
  std::vector<DialogStop> stops = {platform::LinkStop(true), platform::LinkStop(true),
                                   {.pushButton = true, .isDefault = true}};
  EXPECT_EQ(platform::FirstStop(stops), 2);
  EXPECT_EQ(platform::NextStop(stops, 2, false), 0);
  EXPECT_EQ(platform::NextStop(stops, 0, false), 1);
  EXPECT_EQ(platform::EnterStop(stops, 1), kNoStop);
  EXPECT_EQ(platform::EnterStop(stops, 2), 2);
  // Only links that can take the focus: the first of them; none at all: nothing.
  stops[2].canFocus = false;
  stops[0].canFocus = false;
  EXPECT_EQ(platform::FirstStop(stops), 1);
  stops[1].canFocus = false;
  EXPECT_EQ(platform::FirstStop(stops), kNoStop);
  EXPECT_EQ(platform::FirstStop(Dialog()), 0);
}

TEST(DialogRules, EnterPressesTheFocusedPushButtonElseTheDefault) {
  const struct {
    const char* name;
    int focused;
    bool defaultCanFocus;
    bool focusedTakesEnter;
    int pressed;
  } rows[] = {
      {"on_a_push_button_that_one", 2, true, false, 2},
      {"on_the_cancel_button_that_one", 4, true, false, 4},
      {"on_a_text_box_the_default", 0, true, false, 3},
      {"on_none_the_default", kNoStop, true, false, 3},
      {"a_hidden_or_disabled_default_nothing", 0, false, false, kNoStop},
      {"a_control_that_keeps_enter_nothing", 0, true, true, kNoStop},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto stops = Dialog();
    stops[3].canFocus = row.defaultCanFocus;
    if (row.focused != kNoStop) stops[static_cast<std::size_t>(row.focused)].takesEnter = row.focusedTakesEnter;
    EXPECT_EQ(platform::EnterStop(stops, row.focused), row.pressed);
  }
}

TEST(DialogRules, EscapePressesTheCancelButtonOnly) {
  auto stops = Dialog();
  EXPECT_EQ(platform::EscapeStop(stops), 4);
  stops[4].canFocus = false;
  EXPECT_EQ(platform::EscapeStop(stops), kNoStop);
  stops.pop_back();
  EXPECT_EQ(platform::EscapeStop(stops), kNoStop);
}

}  // namespace
