// Dialog controls as the headless backend records them, the user's acts on them, the focus,
// deferred functions and the scripted pickers.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../test_files.h"
#include "headless_fixture.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/pickers.h"

namespace {

namespace headless = platform::headless;
using platform::PickerEnd;
using platform::PickerOutcome;
using platform::Rect;

// Acts as the user on dialog controls through the headless hooks, then checks the state left
// behind and the callbacks raised. Typing, pasting, clicking, choosing and spinning go through the
// limits a user meets, and several tests set them against the program's own setters, which pass
// those limits or raise nothing. Keys are sent to a window and end at its focused control or at a
// button found by role. The focus, the scripted pickers, the recorded calls and the event queue
// belong to the backend and not to one window, so a test with a second window also checks that the
// two are kept apart.
class DialogTest : public platform_test::HeadlessTest {
 protected:
  platform::Window window{{"設定", false, true}};
};

// ---- Typing and pasting ----

enum class Filter { None, DigitsAndBackspace, DigitsOnly, RefuseAll };

// Decides as a text box's key handler does: true lets the character in. Backspace comes through as
// code 8 like any other character, so DigitsOnly refuses it and the text cannot be deleted.
bool Passes(Filter filter, char32_t c) {
  switch (filter) {
    case Filter::None: return true;
    case Filter::DigitsAndBackspace: return (c >= U'0' && c <= U'9') || c == 8;
    case Filter::DigitsOnly: return c >= U'0' && c <= U'9';
    case Filter::RefuseAll: return false;
  }
  // Reached only with a value outside the enumerators, since each case above returns; it gives
  // every path a result.
  return false;
}

struct InputRow {
  std::string name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in a
  // failure instead of the object's raw bytes.
  friend void PrintTo(const InputRow& row, std::ostream* out) { *out << row.name; }
  bool paste;  // else typed
  Filter filter;
  // Zero means no limit. Other values count characters and not bytes: with 3, メモリー stops at メモリ,
  // which is nine bytes of UTF-8.
  int maxLength;
  bool readOnly;
  std::string before;
  std::string input;
  std::string after;
};

class InputTest : public DialogTest, public ::testing::WithParamInterface<InputRow> {};

TEST_P(InputTest, TextEndsAsTheSystemWouldLeaveIt) {
  const InputRow& row = GetParam();
  platform::TextBox box(window, {10, 10, 60, 30}, {platform::TextAlign::Right, row.maxLength,
                                                   row.readOnly});
  // The starting text is set by the program, so it goes in even where the box is read-only, as in
  // the rows that begin with 50.
  box.SetText(row.before);
  // The handler is attached in the paste rows too. With RefuseAll, "2a-" must still arrive whole,
  // which shows that pasting does not ask it.
  box.onKeyPress = [&](char32_t c) { return Passes(row.filter, c); };
  // Typing takes the input one character at a time, so the limit is tested anew for each: from
  // "12" with a limit of 2, the 3 is refused, backspace leaves "1" and the 4 then fits. Pasting
  // keeps the part that fits: "12" plus "3456" with a limit of 4 gives "1234".
  if (row.paste) headless::Paste(box, row.input);
  else headless::Type(box, row.input);
  EXPECT_EQ(box.Text(), row.after);
}

// The last argument names each case after its row. GoogleTest needs these names to be unique
// within the suite, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputTest,
    ::testing::ValuesIn(std::vector<InputRow>{
        {"typed_unfiltered", false, Filter::None, 0, false, "ab", "cメ", "abcメ"},
        {"filter_discards", false, Filter::DigitsAndBackspace, 0, false, "", "1a2-b3", "123"},
        {"backspace_deletes_last", false, Filter::DigitsAndBackspace, 0, false, "123", "\b\b4",
         "14"},
        {"backspace_deletes_a_whole_character", false, Filter::None, 0, false, "メモリ", "\b",
         "メモ"},
        {"backspace_on_empty", false, Filter::None, 0, false, "", "\b\b1", "1"},
        {"the_filter_may_refuse_backspace", false, Filter::DigitsOnly, 0, false, "12", "\b",
         "12"},
        {"max_length_stops_typing", false, Filter::None, 4, false, "", "123456", "1234"},
        {"max_length_counts_characters", false, Filter::None, 3, false, "", "メモリー", "メモリ"},
        {"backspace_makes_room", false, Filter::None, 2, false, "12", "3\b4", "14"},
        {"read_only_refuses_typing", false, Filter::None, 0, true, "50", "12\b", "50"},
        {"paste_bypasses_the_filter", true, Filter::RefuseAll, 0, false, "1", "2a-", "12a-"},
        {"paste_is_cut_to_the_maximum", true, Filter::None, 4, false, "12", "3456", "1234"},
        {"paste_counts_characters", true, Filter::None, 3, false, "", "メモリー", "メモリ"},
        {"paste_into_a_full_box", true, Filter::None, 2, false, "12", "3", "12"},
        {"read_only_refuses_paste", true, Filter::None, 0, true, "50", "1", "50"},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST_F(DialogTest, FilterSeesEachCodePointAndBackspaceAsEight) {
  platform::TextBox box(window, {}, {});
  std::u32string seen;
  box.onKeyPress = [&](char32_t c) {
    seen += c;
    return true;
  };
  headless::Type(box, "a日\b");
  // Five bytes were typed but three entries are seen: 日 is three bytes of UTF-8 and reaches the
  // handler once, as one code point.
  EXPECT_EQ(seen, (std::u32string{U'a', U'日', 8}));
  EXPECT_EQ(box.Text(), "a");
  headless::Paste(box, "xyz");  // pasting does not pass the filter
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(DialogTest, SetTextIsNotCutToTheMaximum) {
  platform::TextBox box(window, {}, {platform::TextAlign::Right, 3, true});
  box.SetText("12345");
  EXPECT_EQ(box.Text(), "12345");
  // The style still says 3 after the longer text went in, so the limit is neither raised nor
  // dropped by SetText.
  EXPECT_EQ(headless::StyleOf(box).maxLength, 3);
  EXPECT_TRUE(headless::StyleOf(box).readOnly);
  EXPECT_EQ(headless::StyleOf(box).align, platform::TextAlign::Right);
}

// ---- Check boxes, lists, spin controls ----

TEST_F(DialogTest, ClickTogglesAnEnabledCheckBoxBeforeItsHandler) {
  platform::CheckBox box(window, {5, 5, 100, 20}, "拡張", true);
  std::vector<int> seen;
  // Reading the value inside the handler shows the order. The box starts at 0, so a handler called
  // before the toggle would record 0 and 1 instead of 1 and 0.
  box.onClick = [&] { seen.push_back(box.Value()); };
  headless::Click(box);
  headless::Click(box);
  EXPECT_EQ(seen, (std::vector<int>{1, 0}));
  box.SetValue(1);  // the program's change raises nothing
  EXPECT_EQ(seen.size(), 2u);
  // The value is 1 at this point, so a click that got through to the disabled box would show as 0.
  box.SetEnabled(false);
  headless::Click(box);
  EXPECT_EQ(box.Value(), 1);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(headless::IsPushLike(box));
  EXPECT_EQ(headless::CaptionOf(box), "拡張");
}

TEST_F(DialogTest, ChooseSelectsThenRaisesOnChange) {
  platform::ComboList list(window, {0, 0, 80, 20});
  list.AddItem("1秒", 1000);
  list.AddItem("2秒", 2000);
  std::vector<std::string> seen;
  // The text is read during the call, so a handler raised before the selection was made would
  // record an empty string for the first choice.
  list.onChange = [&] { seen.push_back(list.Text()); };
  headless::Choose(list, 1);
  headless::Choose(list, 1);  // chosen again: the user acted again
  headless::Choose(list, 2);  // not in the list: the user cannot choose it
  headless::Choose(list, -1);
  // The program's own selection moves the list to 0 but adds nothing to seen, which keeps its two
  // entries from the four choices above.
  list.Select(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"2秒", "2秒"}));
  EXPECT_EQ(list.Selected(), 0);
}

struct SpinRow {
  std::string name;
  friend void PrintTo(const SpinRow& row, std::ostream* out) { *out << row.name; }
  // The sign of steps is the direction and its size the number of presses; step is how far one
  // press goes.
  int minimum, maximum, step, start, steps;
  int value;
  // Counts the presses that moved the value, not all presses. From 90 in steps of 5 with a maximum
  // of 100, four presses give 95, 100, 100, 100, which is two changes.
  int changes;
};

class SpinTest : public DialogTest, public ::testing::WithParamInterface<SpinRow> {};

TEST_P(SpinTest, ClampsAndRaisesOnChangeOnlyOnAChange) {
  const SpinRow& row = GetParam();
  platform::UpDown spin(window, {}, row.minimum, row.maximum, row.step);
  // The start is set before the handler is attached, so that only the presses below can be
  // counted.
  spin.SetValue(row.start);
  int changes = 0;
  spin.onChange = [&] { ++changes; };
  // A press that is cut short by the range still raises onChange: from 98 in steps of 5 the value
  // goes to 100 and counts once.
  headless::Spin(spin, row.steps);
  EXPECT_EQ(spin.Value(), row.value);
  EXPECT_EQ(changes, row.changes);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpinTest,
                         ::testing::ValuesIn(std::vector<SpinRow>{
                             {"up", 0, 100, 1, 10, 3, 13, 3},
                             {"down", 0, 100, 1, 10, -2, 8, 2},
                             {"step", 10, 500, 10, 100, 2, 120, 2},
                             {"stops_at_the_maximum", 0, 100, 5, 90, 4, 100, 2},
                             {"partial_step_to_the_maximum", 0, 100, 5, 98, 1, 100, 1},
                             {"stops_at_the_minimum", 1, 9, 1, 2, -5, 1, 1},
                             {"at_the_end_nothing_changes", 0, 100, 1, 100, 3, 100, 0},
                             {"no_press", 0, 100, 1, 50, 0, 50, 0},
                             {"a_step_of_zero_is_one", 0, 100, 0, 50, 2, 52, 2},
                             {"a_negative_step_is_one", 0, 100, -4, 50, 1, 51, 1},
                         }),
                         [](const auto& info) { return platform_test::TestName(info.param.name); });

// ---- Keys ----

TEST_F(DialogTest, EnterAndEscapeReachTheirButtonsOnly) {
  std::vector<std::string> clicked;
  platform::Button apply(window, {}, "適用", platform::ButtonRole::Normal);
  platform::Button ok(window, {}, "OK", platform::ButtonRole::Default);
  platform::Button cancel(window, {}, "キャンセル", platform::ButtonRole::Cancel);
  apply.onClick = [&] { clicked.push_back("apply"); };
  ok.onClick = [&] { clicked.push_back("ok"); };
  cancel.onClick = [&] { clicked.push_back("cancel"); };
  // Escape is sent first although the cancel button was made last, so the order in clicked shows
  // that each key finds its button by role. The window has not been shown and no control has the
  // focus, so Enter falls to the default button.
  headless::PressKey(window, headless::Key::Escape);
  headless::PressKey(window, headless::Key::Enter);
  EXPECT_EQ(clicked, (std::vector<std::string>{"cancel", "ok"}));
  EXPECT_EQ(headless::RoleOf(cancel), platform::ButtonRole::Cancel);
  EXPECT_TRUE(headless::IsDefault(ok));
  EXPECT_FALSE(headless::IsDefault(cancel));
}

TEST_F(DialogTest, KeysWithoutTheirButtonsDoNothing) {
  bool clicked = false;
  // This form of the constructor takes a bool in place of the role; false gives
  // ButtonRole::Normal, as the last line of the test checks.
  platform::Button plain(window, {}, "適用", false);
  plain.onClick = [&] { clicked = true; };
  platform::Window other({"other", false, true});
  platform::Button elsewhere(other, {}, "OK", true);  // another window's default button
  elsewhere.onClick = [&] { clicked = true; };
  // The keys go to the fixture's window, which has neither a default nor a cancel button. They
  // must not reach across to the other window's.
  headless::PressKey(window, headless::Key::Enter);
  headless::PressKey(window, headless::Key::Escape);
  EXPECT_FALSE(clicked);
  EXPECT_EQ(headless::RoleOf(plain), platform::ButtonRole::Normal);
}

struct FocusedKeyRow {
  std::string name;
  friend void PrintTo(const FocusedKeyRow& row, std::ostream* out) { *out << row.name; }
  // Counts the Tab presses in creation order: check box 1, OK 2, cancel 3, apply 4, and 5 comes
  // round to the text box.
  int tabs;  // from the text box
  std::string clicked;
};

class FocusedKeyTest : public DialogTest, public ::testing::WithParamInterface<FocusedKeyRow> {};

// Enter presses the focused push button, which shows the default frame; elsewhere the
// default button has both.
TEST_P(FocusedKeyTest, EnterPressesTheFocusedPushButtonElseTheDefault) {
  platform::TextBox box(window, {}, {});
  platform::CheckBox check(window, {}, "c", false);
  platform::Button ok(window, {}, "OK", platform::ButtonRole::Default);
  platform::Button cancel(window, {}, "キャンセル", platform::ButtonRole::Cancel);
  platform::Button apply(window, {}, "適用", platform::ButtonRole::Normal);
  std::vector<std::string> clicked;
  ok.onClick = [&] { clicked.push_back("ok"); };
  cancel.onClick = [&] { clicked.push_back("cancel"); };
  apply.onClick = [&] { clicked.push_back("apply"); };
  // Showing the window puts the focus on the first control made, the text box, which is where the
  // count of Tabs starts. Without it no control would have the focus yet.
  window.Show();
  for (int i = 0; i < GetParam().tabs; ++i) headless::PressKey(window, headless::Key::Tab);
  // The button expected to show the frame is worked out from the one expected to be clicked,
  // because the frame tells the user what Enter will press. The two must name the same button in
  // every row.
  const platform::Button* framed = GetParam().clicked == "cancel"  ? &cancel
                                   : GetParam().clicked == "apply" ? &apply
                                                                   : &ok;
  for (const platform::Button* button : {&ok, &cancel, &apply})
    EXPECT_EQ(headless::ShowsDefaultFrame(*button), button == framed);
  headless::PressKey(window, headless::Key::Enter);
  EXPECT_EQ(clicked, std::vector<std::string>{GetParam().clicked});
  // Enter on the focused check box goes to the default button and must not toggle the box.
  EXPECT_EQ(check.Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FocusedKeyTest,
                         ::testing::ValuesIn(std::vector<FocusedKeyRow>{
                             {"text_box", 0, "ok"},
                             {"check_box", 1, "ok"},
                             {"default_button", 2, "ok"},
                             {"cancel_button", 3, "cancel"},
                             {"plain_button", 4, "apply"},
                             {"round_to_the_text_box", 5, "ok"},
                         }),
                         [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST_F(DialogTest, TabSkipsWhatIsHiddenOrDisabledAndAHiddenControlHandsTheFocusOn) {
  platform::TextBox box(window, {}, {});
  platform::CheckBox hidden(window, {}, "太字", false);
  platform::CheckBox disabled(window, {}, "無効", false);
  platform::ComboList list(window, {});
  platform::Button ok(window, {}, "OK", platform::ButtonRole::Default);
  list.AddItem("一", 1);
  list.AddItem("二", 2);
  hidden.SetVisible(false);
  disabled.SetEnabled(false);
  EXPECT_FALSE(hidden.Visible());
  // A disabled control is still a visible one: the two states are kept apart, and either is enough
  // for Tab to pass it over.
  EXPECT_TRUE(disabled.Visible() && list.Visible() && ok.Visible());
  window.Show();
  // The controls are of different classes, so their addresses are compared as plain pointers.
  std::vector<const void*> cycle;
  for (int i = 0; i < 4; ++i) {
    // The focus is noted before each Tab, so four rounds record box, list, ok, box, and the fourth
    // Tab leaves the focus on the list.
    cycle.push_back(headless::FocusedControl());
    // If Tab did stop at the hidden check box, Space would toggle it and the check of its value
    // below would fail.
    headless::PressKey(window, headless::Key::Space);  // nothing reachable is a check box
    headless::PressKey(window, headless::Key::Tab);
  }
  EXPECT_EQ(cycle, (std::vector<const void*>{&box, &list, &ok, &box}));
  EXPECT_EQ(hidden.Value(), 0);
  ASSERT_EQ(headless::FocusedControl(), &list);  // after the fourth press
  headless::PressKey(window, headless::Key::ShiftTab);
  EXPECT_EQ(headless::FocusedControl(), &box);
  headless::PressKey(window, headless::Key::ShiftTab);  // round backwards
  EXPECT_EQ(headless::FocusedControl(), &ok);
  headless::PressKey(window, headless::Key::Tab);
  headless::PressKey(window, headless::Key::Tab);
  ASSERT_EQ(headless::FocusedControl(), &list);
  // Nothing is selected yet, so the first Down goes from -1 to item 0.
  headless::PressKey(window, headless::Key::Down);
  EXPECT_EQ(list.Selected(), 0);
  // Hiding the focused list hands the focus to the next stop, the OK button. The Down that follows
  // goes there, so the selection stays at 0 although item 1 exists.
  list.SetVisible(false);  // while it has the focus
  EXPECT_EQ(headless::FocusedControl(), &ok);
  headless::PressKey(window, headless::Key::Down);
  EXPECT_EQ(list.Selected(), 0);  // a hidden list takes no keys
  box.SetVisible(false);
  // A hidden control cannot be given the focus, so this call has no effect on it.
  box.SetFocus();
  EXPECT_FALSE(box.HasFocus());
}

// ---- Lookups and focus ----

TEST_F(DialogTest, ControlsAreListedInCreationOrderWhileTheyLive) {
  platform::Frame frame(window, {0, 0, 200, 100}, "表示");
  platform::TextBox first(window, {1, 2, 3, 4}, {});
  // Held by a pointer so that it can be destroyed halfway through the test while the controls made
  // after it live on.
  auto second =
      std::make_unique<platform::TextBox>(window, Rect{5, 6, 7, 8}, platform::TextBoxStyle{});
  platform::UpDown spin(window, {9, 10, 11, 12}, 0, 10, 1);
  platform::ComboList list(window, {13, 14, 15, 16});
  platform::Window other({"other", false, true});
  platform::TextBox foreign(other, {}, {});
  // Only the boxes of the window asked about are listed, so foreign is left out although it lives
  // in the same backend.
  EXPECT_EQ(headless::TextBoxes(window), (std::vector<platform::TextBox*>{&first, second.get()}));
  second.reset();
  // A destroyed control must leave the lookup, or the list would hand out a dangling pointer.
  EXPECT_EQ(headless::TextBoxes(window), (std::vector<platform::TextBox*>{&first}));
  EXPECT_EQ(headless::BoundsOf(first), (Rect{1, 2, 3, 4}));
  EXPECT_EQ(headless::BoundsOf(spin), (Rect{9, 10, 11, 12}));
  EXPECT_EQ(headless::BoundsOf(list), (Rect{13, 14, 15, 16}));
  // Stops the test here if the count is wrong, since the next line takes the first element.
  ASSERT_EQ(headless::Frames(window).size(), 1u);
  EXPECT_EQ(headless::CaptionOf(*headless::Frames(window)[0]), "表示");
  EXPECT_EQ(headless::BoundsOf(frame), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(headless::UpDowns(window), (std::vector<platform::UpDown*>{&spin}));
  EXPECT_EQ(headless::ComboLists(window), (std::vector<platform::ComboList*>{&list}));
  EXPECT_TRUE(headless::CheckBoxes(window).empty());
}

TEST_F(DialogTest, ShowingADialogFocusesItsFirstControl) {
  platform::Label caption(window, {}, {});  // labels take no focus
  platform::Frame frame(window, {}, "枠");
  platform::UpDown spin(window, {}, 0, 9, 1);
  platform::CheckBox check(window, {}, "c", false);
  platform::TextBox box(window, {}, {});
  EXPECT_EQ(headless::FocusedControl(), nullptr);
  window.Show();
  // The label, the frame and the spin control were made earlier but are not stops, so the check
  // box, fourth in creation order, is the first that can take the focus.
  EXPECT_EQ(headless::FocusedControl(), &check);
  box.SetFocus();
  EXPECT_TRUE(box.HasFocus());
  EXPECT_EQ(headless::FocusedControl(), &box);
  // The box was focused by hand and is not the first stop, so returning to the first one on the
  // second Show would be noticed.
  window.Hide();
  window.Show();  // shown again, the focus stays where it was
  EXPECT_TRUE(box.HasFocus());
}

TEST_F(DialogTest, AFramelessWindowTakesNoFocusAndADestroyedControlLosesIt) {
  auto box = std::make_unique<platform::TextBox>(window, Rect{}, platform::TextBoxStyle{});
  window.Show();
  ASSERT_EQ(headless::FocusedControl(), box.get());
  // The last option is false here and true for the dialogs. A window made so leaves the focus
  // alone when shown, even though it holds a button that could be a stop.
  platform::Window gauge({"gauge", false, false});
  platform::Button button(gauge, {}, "b", false);
  gauge.Show();
  EXPECT_TRUE(box->HasFocus());
  // The box is the only control of its window, so there is nothing to hand the focus to. The
  // backend has to forget the pointer instead of keeping one to a destroyed control.
  box.reset();
  EXPECT_EQ(headless::FocusedControl(), nullptr);
}

// ---- Labels and the window ----

TEST_F(DialogTest, LabelsFollowTheWindowUntilGivenTheirOwn) {
  headless::SetWindowFont({"IPAGothic", 12});
  platform::LabelStyle style;
  // With autoSize the given width of 1 is replaced by the measured one, first when the text is set
  // and again when the font changes.
  style.autoSize = true;
  platform::Label label(window, {0, 0, 1, 16}, style);
  label.SetText("abcd");
  // The label was given no font, so it reports the window's, which is why the hook is set before
  // anything is measured.
  EXPECT_EQ(label.Font(), (platform::FontSpec{"IPAGothic", 12}));
  // Twelve points at 96 pixels per inch are 12 * 96 / 72 = 16 pixels high, and a half cell is half
  // as wide as that.
  EXPECT_EQ(label.Bounds().Width(), 32);  // 4 half cells of 8 pixels
  EXPECT_EQ(label.BackColor(), window.surface().BackColor());
  label.SetBackColor(platform::Rgb(1, 2, 3));
  EXPECT_EQ(label.BackColor(), platform::Rgb(1, 2, 3));
  EXPECT_EQ(headless::StyleOf(label).backColor, platform::Rgb(1, 2, 3));
  const platform::FontSpec bold{"ＭＳ Ｐゴシック", 9, true};
  label.SetFont(bold);
  EXPECT_EQ(label.Font(), bold);
  // Nine points are 12 pixels, so four half cells of 6 make 24. Bold does not widen them here.
  EXPECT_EQ(label.Bounds().Width(), 24);  // the width follows the new font
  EXPECT_EQ(headless::BoundsOf(label), label.Bounds());
}

TEST_F(DialogTest, FramedWindowHasAFixedFrame) {
  window.Move(10, 20);
  window.Resize(300, 200);
  // The frame adds 6 to the width and 25 to the height: 10 + 300 + 6 = 316 and 20 + 200 + 25 =
  // 245.
  EXPECT_EQ(window.Bounds(), (Rect{10, 20, 316, 245}));
  EXPECT_EQ(window.surface().ScaleWidthPixels(), 300);
  // The outer width includes the frame, so 400 leaves 400 - 6 = 394 for the client area, and the
  // right edge is 10 + 400 = 410. The height is not touched.
  window.SetOuterWidth(400);
  EXPECT_EQ(window.Bounds(), (Rect{10, 20, 410, 245}));
  EXPECT_EQ(window.surface().ScaleWidthPixels(), 394);
  EXPECT_EQ(window.surface().ScaleHeightPixels(), 200);
  window.SetTitle("メモリ");
  EXPECT_EQ(window.Title(), "メモリ");
  EXPECT_EQ(headless::Title(window), "メモリ");
}

// ---- Deferred functions ----

TEST_F(DialogTest, DeferredFunctionsQueueBehindPostedEvents) {
  std::vector<std::string> ran;
  headless::PostEvent([&] {
    ran.push_back("first");
    // Deferred functions join the end of the same queue as posted events. The second event is
    // already waiting, so it runs before this one, and the handler finishes first in any case.
    platform::Defer([&] { ran.push_back("deferred"); });
    ran.push_back("first returns");
  });
  headless::PostEvent([&] { ran.push_back("second"); });
  platform::PumpEvents();
  EXPECT_EQ(ran,
            (std::vector<std::string>{"first", "first returns", "second", "deferred"}));
}

TEST_F(DialogTest, ANestedPumpRunsTheDeferredFunction) {
  std::vector<std::string> ran;
  headless::PostEvent([&] {
    platform::Defer([&] { ran.push_back("deferred"); });
    ran.push_back("waiting");
    // The inner pump empties the shared queue, so the deferred function runs before this call
    // returns. A handler that waits like this cannot count on its deferred work still being to
    // come.
    platform::PumpEvents();  // as a wait inside the handler does
    ran.push_back("waited");
  });
  platform::PumpEvents();
  EXPECT_EQ(ran, (std::vector<std::string>{"waiting", "deferred", "waited"}));
}

TEST_F(DialogTest, AButtonsHandlerMayDropItsWindowThroughDefer) {
  auto dialog = std::make_unique<platform::Window>(platform::WindowOptions{"d", false, true});
  auto ok =
      std::make_unique<platform::Button>(*dialog, Rect{}, "OK", platform::ButtonRole::Default);
  auto box = std::make_unique<platform::TextBox>(*dialog, Rect{}, platform::TextBoxStyle{});
  dialog->Show();
  ok->onClick = [&] {
    platform::Defer([&] {
      // The controls go before the window they were made on. All three are captured by reference
      // and belong to the test, so they are still there when the pump runs this after the handler
      // has returned.
      box.reset();
      ok.reset();
      dialog.reset();
    });
  };
  headless::PressKey(*dialog, headless::Key::Enter);
  EXPECT_NE(dialog, nullptr);  // not before the handler has returned
  platform::PumpEvents();
  EXPECT_EQ(dialog, nullptr);
  EXPECT_EQ(headless::FocusedControl(), nullptr);
  // Only the fixture's window is left, so the dropped dialog has also gone from the backend's list
  // of windows.
  EXPECT_EQ(headless::Windows(), (std::vector<platform::Window*>{&window}));
}

// ---- Pickers and help ----

TEST_F(DialogTest, PickersCancelByDefaultAndRecordWhatTheyWereGiven) {
  platform::ColorPick color;
  color.color = platform::Rgb(10, 20, 30);
  color.flags = platform::kColorRgbInit;
  // With no picker function set, the answer is a cancel without an error code, so code under test
  // gets an answer and does not wait for a user.
  const PickerOutcome colorOutcome = platform::PickColor(window, color);
  EXPECT_EQ(colorOutcome.end, PickerEnd::Cancelled);
  EXPECT_EQ(colorOutcome.extendedError, 0u);
  platform::FontPick font;
  font.font.faceName = "ＭＳ ゴシック";
  EXPECT_EQ(platform::PickFont(window, font).end, PickerEnd::Cancelled);
  platform::FileDialog file;
  // The file and printer pickers take their owner as a pointer that may be null; the colour and
  // font pickers need a window.
  EXPECT_EQ(platform::PickFile(nullptr, file).end, PickerEnd::Cancelled);
  platform::PrintDialog print;
  EXPECT_EQ(platform::PickPrinter(&window, print).end, PickerEnd::Cancelled);
  ASSERT_EQ(headless::ColorPicksShown().size(), 1u);
  EXPECT_EQ(headless::ColorPicksShown()[0].color, platform::Rgb(10, 20, 30));
  EXPECT_EQ(headless::ColorPicksShown()[0].flags, platform::kColorRgbInit);
  ASSERT_EQ(headless::FontPicksShown().size(), 1u);
  EXPECT_EQ(headless::FontPicksShown()[0].font.faceName, "ＭＳ ゴシック");
}

TEST_F(DialogTest, PickersAnswerThroughTheTestsFunctions) {
  const platform::Window* owner = nullptr;
  // The function stands for the user: it changes the pick in place and returns how the dialog
  // ended. The owner's address is kept so that the test can see that the right window was passed
  // on.
  headless::SetColorPicker([&](const platform::Window& w, platform::ColorPick& pick) {
    owner = &w;
    pick.color = platform::Rgb(255, 0, 0);
    pick.customColors[3] = platform::Rgb(0, 0, 9);
    return PickerOutcome{PickerEnd::Confirmed, 0};
  });
  headless::SetFontPicker([](const platform::Window&, platform::FontPick& pick) {
    pick.font.weight = 700;
    // The font picker cancels and reports an error code but has already changed the weight. Both
    // reach the caller, as the checks for 0xFFFF and 700 show, so a caller must look at the end
    // before using the pick.
    return PickerOutcome{PickerEnd::Cancelled, 0xFFFF};
  });
  headless::SetFilePicker([](platform::FileDialog& dialog) {
    dialog.fileName = "C:\\data\\メモ.txt";
    return PickerOutcome{PickerEnd::Confirmed, 0};
  });
  headless::SetPrinterPicker([](platform::PrintDialog& dialog) {
    dialog.copies = 2;
    return PickerOutcome{PickerEnd::Confirmed, 0};
  });
  platform::ColorPick color;
  EXPECT_EQ(platform::PickColor(window, color).end, PickerEnd::Confirmed);
  EXPECT_EQ(owner, &window);
  EXPECT_EQ(color.color, platform::Rgb(255, 0, 0));
  EXPECT_EQ(color.customColors[3], platform::Rgb(0, 0, 9));
  // The pick is recorded before the test's function runs. The record therefore holds the starting
  // colour of 0 and not the red that was answered.
  EXPECT_EQ(headless::ColorPicksShown()[0].color, 0u);  // as given, not as answered
  platform::FontPick font;
  const PickerOutcome fontOutcome = platform::PickFont(window, font);
  EXPECT_EQ(fontOutcome.extendedError, 0xFFFFu);
  EXPECT_EQ(font.font.weight, 700);
  platform::FileDialog file;
  EXPECT_EQ(platform::PickFile(&window, file).end, PickerEnd::Confirmed);
  EXPECT_EQ(file.fileName, "C:\\data\\メモ.txt");
  platform::PrintDialog print;
  platform::PickPrinter(nullptr, print);
  EXPECT_EQ(print.copies, 2);
}

TEST_F(DialogTest, WithoutDialogMemoryNothingIsShown) {
  int calls = 0;
  headless::SetColorPicker([&](const platform::Window&, platform::ColorPick&) {
    ++calls;
    return PickerOutcome{PickerEnd::Confirmed, 0};
  });
  headless::SetFontPicker([&](const platform::Window&, platform::FontPick&) {
    ++calls;
    return PickerOutcome{PickerEnd::Confirmed, 0};
  });
  // The failure is decided before anything is recorded or asked, so the pickers return NoMemory
  // with calls still at 0 and both records empty.
  headless::SetDialogMemoryFails(true);
  platform::ColorPick color;
  platform::FontPick font;
  platform::FileDialog file;
  EXPECT_EQ(platform::PickColor(window, color).end, PickerEnd::NoMemory);
  EXPECT_EQ(platform::PickFont(window, font).end, PickerEnd::NoMemory);
  EXPECT_EQ(platform::PickFile(&window, file).end, PickerEnd::NoMemory);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(headless::ColorPicksShown().empty());
  EXPECT_TRUE(headless::FontPicksShown().empty());
  headless::SetDialogMemoryFails(false);
  // The function set at the start has outlived the failure and answers again, which brings calls
  // to 1.
  EXPECT_EQ(platform::PickColor(window, color).end, PickerEnd::Confirmed);
  EXPECT_EQ(calls, 1);
}

TEST_F(DialogTest, HelpCallsAreRecordedAndByteLengthIsUtf8) {
  EXPECT_TRUE(platform::ShowHelp(&window, "tavik.hlp", 3, 0));
  EXPECT_TRUE(platform::ShowHtmlHelp(nullptr, "tavik.chm", 0x0F, 42));
  // Both kinds of help go into one list in the order of the calls, and html tells them apart.
  ASSERT_EQ(headless::HelpCalls().size(), 2u);
  EXPECT_FALSE(headless::HelpCalls()[0].html);
  EXPECT_EQ(headless::HelpCalls()[0].file, "tavik.hlp");
  EXPECT_EQ(headless::HelpCalls()[0].command, 3u);
  EXPECT_TRUE(headless::HelpCalls()[1].html);
  EXPECT_EQ(headless::HelpCalls()[1].data, 42u);
  EXPECT_EQ(platform::AnsiByteLength("ＭＳ ゴシック"), 19u);  // 6 three-byte characters and a space
  EXPECT_EQ(platform::AnsiByteLength(""), 0u);
}

TEST_F(DialogTest, ResetBringsEveryHookBack) {
  headless::SetWindowFont({"IPAGothic", 20});
  headless::SetPixelsPerInchY(120);
  headless::SetDialogMemoryFails(true);
  const PickerOutcome confirmed{PickerEnd::Confirmed, 0};
  headless::SetColorPicker(
      [=](const platform::Window&, platform::ColorPick&) { return confirmed; });
  headless::SetFilePicker([=](platform::FileDialog&) { return confirmed; });
  platform::ShowHelp(nullptr, "x", 0, 0);
  bool deferredRan = false;
  // Left waiting on purpose: Reset has to discard the queue, so the pump after it must find
  // nothing to run.
  platform::Defer([&] { deferredRan = true; });
  // Shows that the hooks took effect, as the checks after Reset would prove little otherwise. The
  // window was made before they were set, so it looks up its font and resolution at each call and
  // keeps no copy.
  EXPECT_EQ(window.PixelsPerInchY(), 120);
  EXPECT_EQ(window.Font().sizePoints, 20);
  headless::Reset();
  platform::PumpEvents();
  EXPECT_FALSE(deferredRan);
  EXPECT_EQ(window.Font(), (platform::FontSpec{"ＭＳ Ｐゴシック", 9}));
  EXPECT_EQ(window.PixelsPerInchY(), 96);
  EXPECT_TRUE(headless::HelpCalls().empty());
  platform::ColorPick color;
  // Cancelled is the answer only if both hooks are gone: a lasting memory failure would give
  // NoMemory and a lasting function Confirmed.
  EXPECT_EQ(platform::PickColor(window, color).end, PickerEnd::Cancelled);
  EXPECT_EQ(headless::ColorPicksShown().size(), 1u);
  platform::FileDialog file;
  EXPECT_EQ(platform::PickFile(nullptr, file).end, PickerEnd::Cancelled);
}

}  // namespace
