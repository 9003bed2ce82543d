// The dialog controls as the system's own controls: typing through the key filter, text
// boxes, check boxes, lists and spin controls. Needs a display (Xvfb under Wine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/win32/native_handle.h"
#include "dialog_support.h"
#include "support.h"

#include <commctrl.h>

namespace {

using platform::CheckBox;
using platform::ComboList;
using platform::Rect;
using platform::TextBox;
using platform::TextBoxStyle;
using platform::UpDown;
using platform::win32::NativeHandle;

using win32test::Dialog;
using win32test::PostKey;
using win32test::StyleOf;
using win32test::TextOf;

// Each UTF-16 unit posted as the character message a key press makes, then dispatched by the
// program's own pump.
void Type(HWND box, const std::wstring& units) {
  // On Windows wchar_t is one UTF-16 unit, so a character above U+FFFF goes out as two messages,
  // the high surrogate and then the low one. The lParam of 1 is a repeat count of one.
  for (const wchar_t unit : units) PostMessageW(box, WM_CHAR, unit, 1);
  platform::PumpEvents();
}

// Backspace arrives as a character message too, with the code 8, so a filter that let in digits
// only would also stop the user from deleting.
bool DigitsAndBackspace(char32_t c) { return (c >= U'0' && c <= U'9') || c == 8; }

struct TypingCase {
  const char* name;
  std::wstring typed;
  bool digitsOnly;  // the filter, else one that lets everything in
  std::string text;
  // The characters the filter was called with, in order, the refused ones included; a surrogate
  // pair is one entry.
  std::vector<char32_t> offered;
};

// In the backspace row 1 and 2 go in, 8 takes the 2 away and 3 follows, which leaves "13". In the
// two rows with a pair, four units are posted but only three characters are offered; letting one
// half through would leave a broken character in the text.
const TypingCase kTypingCases[] = {
    {"DigitsPass", L"1234", true, "1234", {U'1', U'2', U'3', U'4'}},
    {"LettersDropped", L"1a2B", true, "12", {U'1', U'a', U'2', U'B'}},
    {"BackspaceIsOfferedAsEight", L"12\b3", true, "13", {U'1', U'2', 8, U'3'}},
    {"JapaneseDropped", L"5メ6", true, "56", {U'5', U'メ', U'6'}},
    {"PairIsOneCodePoint", L"1\U0001F600" L"2", false, "1\U0001F600" "2",
     {U'1', U'\U0001F600', U'2'}},
    {"DroppedPairLeavesNoHalf", L"1\U0001F600" L"2", true, "12", {U'1', U'\U0001F600', U'2'}},
};

class KeyFilter : public Dialog, public testing::WithParamInterface<TypingCase> {};

TEST_P(KeyFilter, SeesEveryCharacterAndDropsTheRefused) {
  TextBox box(*window, {10, 10, 110, 32}, TextBoxStyle{});
  std::vector<char32_t> offered;
  const bool digitsOnly = GetParam().digitsOnly;
  // Returning true lets the character into the box. It is noted before the decision, so refused
  // characters are recorded as well.
  box.onKeyPress = [&](char32_t c) {
    offered.push_back(c);
    return !digitsOnly || DigitsAndBackspace(c);
  };
  Type(NativeHandle(box), GetParam().typed);
  EXPECT_EQ(box.Text(), GetParam().text);
  EXPECT_EQ(offered, GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(TextBox, KeyFilter, testing::ValuesIn(kTypingCases),
                         win32test::NameOf());

TEST_F(Dialog, KeysPressedOnTheFocusedBoxBecomeFilteredCharacters) {
  TextBox box(*window, {10, 10, 110, 32}, TextBoxStyle{});
  box.onKeyPress = DigitsAndBackspace;
  window->Show();
  box.SetFocus();
  // The character messages go to the box, but the focus is asserted first because this test stands
  // for a user typing into the focused control.
  ASSERT_TRUE(box.HasFocus());
  // Key messages as the keyboard makes them: the pump translates them into characters.
  for (const WORD key : {WORD{'4'}, WORD{'A'}, WORD{'2'}, WORD{VK_BACK}, WORD{'7'}})
    PostKey(NativeHandle(box), key);
  // The text goes "4", "4" (the letter is refused), "42", "4", "47", so the condition holds only
  // once the last key has been handled. The characters are separate messages that follow the keys,
  // hence a wait and not a single check.
  EXPECT_TRUE(win32test::PumpUntil([&] { return box.Text() == "47"; }, 3000)) << box.Text();
}

struct BoxStyleCase {
  const char* name;
  TextBoxStyle style;
  std::wstring typed;
  std::string text;
  DWORD styleBits;     // set on the edit control
  DWORD notStyleBits;  // not set
};

// The style lists the alignment, the greatest length (0 for no limit) and read-only. With a limit
// of 3, "12345" stops at "123", backspace makes room for one more, and 9 gives "129". Left
// alignment has no bit of its own (ES_LEFT is 0), so it shows only as the absence of ES_RIGHT.
const BoxStyleCase kBoxStyleCases[] = {
    {"MaxLengthFour", {platform::TextAlign::Right, 4, false}, L"123456", "1234", ES_RIGHT,
     ES_READONLY},
    {"MaxLengthThreeThenBackspace", {platform::TextAlign::Left, 3, false}, L"12345\b9", "129",
     0, ES_RIGHT | ES_READONLY},
    {"NoLimit", {platform::TextAlign::Left, 0, false}, L"1234567890123", "1234567890123", 0,
     ES_RIGHT},
    {"ReadOnlyRefusesTyping", {platform::TextAlign::Right, 10, true}, L"12", "", 
     ES_READONLY | ES_RIGHT, 0},
};

class BoxStyle : public Dialog, public testing::WithParamInterface<BoxStyleCase> {};

TEST_P(BoxStyle, LimitsWhatIsTyped) {
  TextBox box(*window, {10, 10, 110, 32}, GetParam().style);
  const HWND hwnd = NativeHandle(box);
  // PostMessageW with a null window posts to the thread instead, so without this stop the typing
  // would go nowhere and the later checks would mislead.
  ASSERT_NE(hwnd, nullptr);
  Type(hwnd, GetParam().typed);
  EXPECT_EQ(box.Text(), GetParam().text);
  // Comparing with the whole mask demands every bit in it; a mask of 0 passes and asks for
  // nothing.
  EXPECT_EQ(StyleOf(hwnd) & GetParam().styleBits, GetParam().styleBits);
  EXPECT_EQ(StyleOf(hwnd) & GetParam().notStyleBits, 0u);
  EXPECT_NE(StyleOf(hwnd) & WS_TABSTOP, 0u);
  // The program's own text is not cut by the limit or kept out by read-only.
  box.SetText("98765432");
  // Eight characters are more than the limits of 3 and 4 allow, and the read-only box was still
  // empty before this.
  EXPECT_EQ(box.Text(), "98765432");
}

INSTANTIATE_TEST_SUITE_P(TextBox, BoxStyle, testing::ValuesIn(kBoxStyleCases),
                         win32test::NameOf());

TEST_F(Dialog, TextBoxTextIsUtf8OutsideAndUtf16Inside) {
  TextBox box(*window, {10, 10, 200, 32}, TextBoxStyle{});
  box.SetText("ＭＳ Ｐゴシック 9");
  // Each direction is checked against the system: text set through the box is read from the
  // window, then text set on the window is read through the box.
  EXPECT_EQ(TextOf(NativeHandle(box)), "ＭＳ Ｐゴシック 9");
  SetWindowTextW(NativeHandle(box), L"メモリ 80%");
  EXPECT_EQ(box.Text(), "メモリ 80%");
  EXPECT_FALSE(box.HasFocus());
}

TEST_F(Dialog, CheckBoxChangesOnTheUsersClickOnly) {
  CheckBox check(*window, {10, 10, 150, 30}, "常に手前", false);
  CheckBox toggle(*window, {10, 40, 150, 70}, "切替", true);
  int clicks = 0;
  std::vector<int> valuesSeen;
  check.onClick = [&] {
    ++clicks;
    valuesSeen.push_back(check.Value());
  };
  toggle.onClick = [&] { ++clicks; };
  // The button types are values within BS_TYPEMASK and not separate flags, so the masked bits are
  // compared as a whole. The constructor's last argument adds BS_PUSHLIKE.
  EXPECT_EQ(StyleOf(NativeHandle(check)) & (BS_TYPEMASK | BS_PUSHLIKE), DWORD(BS_AUTOCHECKBOX));
  EXPECT_EQ(StyleOf(NativeHandle(toggle)) & (BS_TYPEMASK | BS_PUSHLIKE),
            DWORD(BS_AUTOCHECKBOX | BS_PUSHLIKE));
  EXPECT_EQ(TextOf(NativeHandle(check)), "常に手前");
  check.SetValue(1);
  toggle.SetValue(1);
  EXPECT_EQ(check.Value(), 1);
  EXPECT_EQ(toggle.Value(), 1);
  EXPECT_EQ(clicks, 0);
  // BM_CLICK is sent, so the click and its notification are over when the call returns and nothing
  // has to be pumped. The box was set to 1, so the first click gives 0 and the second 1.
  SendMessageW(NativeHandle(check), BM_CLICK, 0, 0);
  EXPECT_EQ(check.Value(), 0);
  SendMessageW(NativeHandle(check), BM_CLICK, 0, 0);
  EXPECT_EQ(valuesSeen, (std::vector<int>{0, 1}));  // the new value, in the handler
  SendMessageW(NativeHandle(toggle), BM_CLICK, 0, 0);
  EXPECT_EQ(toggle.Value(), 0);
  // Two clicks on the first box and one on the second; the SetValue calls added none.
  EXPECT_EQ(clicks, 3);
  toggle.SetEnabled(false);
  EXPECT_FALSE(toggle.Enabled());
  EXPECT_FALSE(IsWindowEnabled(NativeHandle(toggle)));
  toggle.SetEnabled(true);
  EXPECT_TRUE(toggle.Enabled());
}

TEST_F(Dialog, ComboListKeepsItemsNumbersAndTheSelection) {
  ComboList list(*window, {10, 10, 160, 31});
  int changes = 0;
  list.onChange = [&] { ++changes; };
  const HWND hwnd = NativeHandle(list);
  // The kind of combo box sits in the two lowest bits: simple is 1, drop-down 2 and drop-down list
  // 3. Testing for a single bit could not tell them apart.
  EXPECT_EQ(StyleOf(hwnd) & 3u, DWORD(CBS_DROPDOWNLIST));
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.Text(), "");
  EXPECT_EQ(list.AddItem("1 秒", 1000), 0);
  EXPECT_EQ(list.AddItem("-", -7), 1);
  EXPECT_EQ(list.AddItem("最大", 2147483647), 2);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.ItemText(0), "1 秒");
  // The numbers are signed: a negative one and the largest int must come back unchanged.
  EXPECT_EQ(list.ItemData(1), -7);
  EXPECT_EQ(list.ItemData(2), 2147483647);
  // Index 3 is one past the last item and answers an empty text.
  EXPECT_EQ(list.ItemText(3), "");
  list.Select(2);
  EXPECT_EQ(list.Selected(), 2);
  EXPECT_EQ(list.Text(), "最大");
  EXPECT_EQ(TextOf(hwnd), "最大");
  // An index past the end clears the selection of item 2 and does not keep it.
  list.Select(5);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.Text(), "");
  list.Select(0);
  list.Select(-1);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(changes, 0);  // the program's selections raise nothing
  // The user's choice: the down arrow on the focused list moves the selection.
  list.Select(0);
  window->Show();
  SetFocus(hwnd);
  PostKey(hwnd, VK_DOWN);
  EXPECT_TRUE(win32test::PumpUntil([&] { return changes > 0; }, 3000));
  // One step down from item 0, whose neighbour is the item with the text "-".
  EXPECT_EQ(list.Selected(), 1);
  EXPECT_EQ(list.Text(), "-");
}

TEST_F(Dialog, ComboListClosedIsAsHighAsAskedAndDropsTenItems) {
  ComboList list(*window, {10, 10, 160, 34});
  for (int i = 0; i < 15; ++i) list.AddItem(std::to_string(i), i);
  const HWND hwnd = NativeHandle(list);
  RECT closed{};
  GetWindowRect(hwnd, &closed);
  // The closed height is that of the rectangle, 34 - 10 = 24, with nothing added for the list that
  // drops.
  EXPECT_EQ(closed.bottom - closed.top, 24);
  window->Show();
  SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is filled in first.
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(hwnd, &info));
  RECT dropped{};
  GetWindowRect(info.hwndList, &dropped);
  // Item 0 asks for the height of a row in the list; -1 would ask for the selection field.
  const auto item = static_cast<int>(SendMessageW(hwnd, CB_GETITEMHEIGHT, 0, 0));
  EXPECT_GE(dropped.bottom - dropped.top, 10 * item);
  EXPECT_LT(dropped.bottom - dropped.top, 15 * item);  // the rest scrolls
  SendMessageW(hwnd, CB_SHOWDROPDOWN, FALSE, 0);
}

struct ClampCase {
  const char* name;
  int set;
  int value;
};

// The range is 5 to 60, so the rows take both ends and the nearest value above. 1 << 30 does not
// fit in 16 bits and would show a position cut to a short.
const ClampCase kClampCases[] = {
    {"BelowTheRange", -50, 5}, {"AtTheLowEnd", 5, 5},    {"Inside", 42, 42},
    {"AtTheHighEnd", 60, 60},  {"AboveTheRange", 61, 60}, {"FarAbove", 1 << 30, 60},
};

class SpinClamp : public Dialog, public testing::WithParamInterface<ClampCase> {};

TEST_P(SpinClamp, SetValueStaysInTheRangeAndRaisesNothing) {
  UpDown spin(*window, {10, 10, 27, 40}, 5, 60, 5);
  int changes = 0;
  spin.onChange = [&] { ++changes; };
  spin.SetValue(GetParam().set);
  EXPECT_EQ(spin.Value(), GetParam().value);
  // The control's own position is read with the 32-bit message, so a value clamped only in the
  // wrapper would be caught.
  EXPECT_EQ(SendMessageW(NativeHandle(spin), UDM_GETPOS32, 0, 0), GetParam().value);
  // A change event that was merely queued gets its chance to arrive before the count is checked.
  platform::PumpEvents();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(spin.Minimum(), 5);
  EXPECT_EQ(spin.Maximum(), 60);
}

INSTANTIATE_TEST_SUITE_P(UpDown, SpinClamp, testing::ValuesIn(kClampCases), win32test::NameOf());

struct ArrowCase {
  const char* name;
  int start;
  bool up;
  int value;
  int changes;
};

// A step is 5. From 60 up would be 65, past the top, so the value stays and no event is raised;
// the same holds at 5 going down.
const ArrowCase kArrowCases[] = {
    {"UpAddsTheStep", 20, true, 25, 1},
    {"DownTakesTheStep", 20, false, 15, 1},
    {"UpStopsAtTheTop", 60, true, 60, 0},
    {"DownStopsAtTheBottom", 5, false, 5, 0},
};

class SpinArrows : public Dialog, public testing::WithParamInterface<ArrowCase> {};

TEST_P(SpinArrows, ClickOnAnArrowStepsWithoutWrapping) {
  UpDown spin(*window, {10, 10, 27, 40}, 5, 60, 5);
  spin.SetValue(GetParam().start);
  int changes = 0;
  // -1 lies outside the range, so it cannot be mistaken for a value read in the handler.
  int seen = -1;
  spin.onChange = [&] {
    ++changes;
    seen = spin.Value();
  };
  window->Show();
  // A press and release of the mouse on the arrow, as the control receives them.
  const HWND hwnd = NativeHandle(spin);
  // The control is 17 wide and 30 high, with the up arrow in the upper half: y = 5 hits it and y =
  // 25 hits the lower one.
  const LPARAM at = MAKELPARAM(8, GetParam().up ? 5 : 25);
  SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The release is sent before anything is pumped, so the button is not held while the queue runs
  // and the click counts as a single step.
  SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
  platform::PumpEvents();
  EXPECT_EQ(spin.Value(), GetParam().value);
  EXPECT_EQ(changes, GetParam().changes);
  if (GetParam().changes > 0) {
    EXPECT_EQ(seen, GetParam().value);  // changed before the event
  }
}

INSTANTIATE_TEST_SUITE_P(UpDown, SpinArrows, testing::ValuesIn(kArrowCases),
                         win32test::NameOf());

TEST_F(Dialog, SpinHasNoBuddyAndDoesNotWrap) {
  UpDown spin(*window, {10, 10, 27, 40}, 0, 9, 1);
  const HWND hwnd = NativeHandle(spin);
  wchar_t className[64] = {};
  GetClassNameW(hwnd, className, 64);
  EXPECT_STREQ(className, UPDOWN_CLASSW);
  EXPECT_EQ(SendMessageW(hwnd, UDM_GETBUDDY, 0, 0), 0);
  EXPECT_EQ(StyleOf(hwnd) & UDS_WRAP, 0u);
  // Neither variable starts at an end of the range, so the checks also prove that the message
  // wrote them.
  int low = -1, high = -1;
  SendMessageW(hwnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low),
               reinterpret_cast<LPARAM>(&high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 9);
}

}  // namespace

namespace {

// Enter and Escape on a dropped list are the list's: they close it (Enter keeps the item
// gone to) and press no button; on the closed list Escape presses the cancel button.
TEST_F(Dialog, KeysPressedOnADroppedListCloseIt) {
  ComboList list(*window, {10, 10, 160, 34});
  for (const char* item : {"一", "二", "三"}) list.AddItem(item, 0);
  platform::Button ok(*window, {10, 200, 90, 225}, "OK", platform::ButtonRole::Default);
  platform::Button cancel(*window, {100, 200, 180, 225}, "ｷｬﾝｾﾙ", platform::ButtonRole::Cancel);
  std::string pressed;
  ok.onClick = [&] { pressed += "ok"; };
  cancel.onClick = [&] { pressed += "cancel"; };
  const HWND hwnd = NativeHandle(list);
  window->Show();
  platform::PumpEvents();
  SetFocus(hwnd);
  for (const WORD key : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(key);
    SendMessageW(hwnd, CB_SHOWDROPDOWN, TRUE, 0);
    // With the list still closed the wait below would be met at once, and the key would go to a
    // button.
    ASSERT_TRUE(SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0));
    PostKey(hwnd, key);
    EXPECT_TRUE(
        win32test::PumpUntil([&] { return !SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0); }, 3000));
    // Pumping on after the list has closed gives a button press that comes late the time to show
    // itself.
    win32test::PumpFor(200);
    EXPECT_EQ(pressed, "");
  }
  // The loop left the list closed, so the same Escape that only closed it before now reaches the
  // cancel button.
  PostKey(hwnd, VK_ESCAPE);
  EXPECT_TRUE(win32test::PumpUntil([&] { return !pressed.empty(); }, 3000));
  EXPECT_EQ(pressed, "cancel");
}

}  // namespace
