// The controls' rules that every backend applies: the spin control's range and step, the
// list's selection, a text box's length in UTF-16 units, a label's colour and size, line breaks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/control_rules.h"

namespace {

// Runs the shared control rules as plain functions and one small state object, with no window or
// event loop. Most tests walk a table of rows through a function and compare the result with the
// row's expected columns; the row's name or inputs go into a failure message to tell it from its
// neighbours. The spin rules are the ones with state, so the order of calls matters there: an
// expectation starts from the value that the call before it left.
TEST(ControlRules, SpinRangeStepAndStart) {
  const struct {
    const char* name;
    int low, high, step;
    int minimum, maximum, start, oneUp;
  } rows[] = {
      {"plain", 1, 180, 5, 1, 180, 1, 6},
      {"step_of_zero_is_one", 0, 9, 0, 0, 9, 0, 1},
      {"negative_step_is_one", 0, 9, -3, 0, 9, 0, 1},
      {"starts_at_a_negative_minimum", -5, 5, 1, -5, 5, -5, -4},
      {"upside_down_range", 20, 10, 2, 10, 20, 10, 12},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The bounds are put in order and a step below one becomes one: 20, 10, 2 gives the range 10
    // to 20 starting at 10, and one step up gives 12.
    platform::SpinState spin(row.low, row.high, row.step);
    EXPECT_EQ(spin.Minimum(), row.minimum);
    EXPECT_EQ(spin.Maximum(), row.maximum);
    EXPECT_EQ(spin.Value(), row.start);
    EXPECT_TRUE(spin.Spin(1));
    EXPECT_EQ(spin.Value(), row.oneUp);
  }
}

TEST(ControlRules, SpinChangesOnlyOnARealChange) {
  // The result of Spin and Take tells whether the value moved. From 0 it goes 4, 8, 10, so the
  // shortened third step still counts as a change and the fourth does not.
  platform::SpinState spin(0, 10, 4);
  EXPECT_FALSE(spin.Spin(-1));  // at the minimum already
  EXPECT_TRUE(spin.Spin(1));
  EXPECT_TRUE(spin.Spin(1));
  EXPECT_TRUE(spin.Spin(1));  // 12 clamped to 10
  EXPECT_EQ(spin.Value(), 10);
  EXPECT_FALSE(spin.Spin(1));
  EXPECT_FALSE(spin.Take(10));
  EXPECT_TRUE(spin.Take(3));
  EXPECT_EQ(spin.Value(), 3);
  spin.Set(99);
  EXPECT_EQ(spin.Value(), 10);
  spin.Set(-99);
  EXPECT_EQ(spin.Value(), 0);
  // The lowest int is written as a subtraction because 2147483648 does not fit a 32-bit int. With
  // so large a step, a plain int addition before the clamp would overflow.
  platform::SpinState wide(-2147483647 - 1, 2147483647, 2147483647);
  wide.Set(2147483647);
  EXPECT_FALSE(wide.Spin(1));  // no overflow past the maximum
}

TEST(ControlRules, OutOfRangeSelectsNothing) {
  const struct {
    int index, count, chosen;
    bool item;
  } rows[] = {{0, 3, 0, true},    {2, 3, 2, true},    {3, 3, -1, false}, {-1, 3, -1, false},
              {-7, 3, -1, false}, {0, 0, -1, false},  {0, 1, 0, true},   {1, -2, -1, false}};
  for (const auto& row : rows) {
    // A negative count acts as an empty list, so 1 of -2 chooses -1 just as 0 of 0 does.
    EXPECT_EQ(platform::ChoiceOrNone(row.index, row.count), row.chosen)
        << row.index << " of " << row.count;
    EXPECT_EQ(platform::HasItem(row.index, row.count), row.item)
        << row.index << " of " << row.count;
  }
}

TEST(ControlRules, TextCutToUtf16Units) {
  const struct {
    const char* name;
    // One row splits its literal after \x80 because a hex escape takes in every hex digit that
    // follows, and b is one.
    std::string text;
    int units;
    std::string kept;
    int length;
  } rows[] = {
      {"ascii", "abcdef", 4, "abcd", 6},
      {"kana_count_one_each", "ﾒﾓﾘ", 2, "ﾒﾓ", 3},
      {"pair_fits", "a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80", 3},
      {"pair_at_the_limit_is_left_out", "ab\xF0\x9F\x98\x80z", 3, "ab", 5},
      {"nothing_left", "abc", 0, "", 3},
      {"stray_byte_is_one_unit", "a\x80" "b", 2, "a\x80", 3},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The emoji is four bytes but two UTF-16 units. In the row with a limit of 3, "ab" leaves room
    // for one unit, so the pair is dropped whole.
    EXPECT_EQ(platform::CutToUtf16(row.text, row.units), row.kept);
    // Measured on the uncut text: 2 + 2 + 1 = 5 for that row.
    EXPECT_EQ(platform::Utf16Length(row.text), row.length);
  }
}

TEST(ControlRules, LabelColourHasNoTopByte) {
  EXPECT_EQ(platform::LabelColor(0xFF112233u), 0x112233u);
  EXPECT_EQ(platform::LabelColor(0x01FFFFFFu), 0xFFFFFFu);
  EXPECT_EQ(platform::LabelColor(platform::Rgb(1, 2, 3)), platform::Rgb(1, 2, 3));
  platform::LabelStyle style;
  style.backColor = 0x80000010u;
  const platform::LabelStyle kept = platform::WithLabelColors(style);
  EXPECT_EQ(kept.backColor, std::optional<platform::Color>(0x10u));
  EXPECT_EQ(kept.foreColor, std::nullopt);  // none stays none: the system's colour
}

TEST(ControlRules, LabelFollowsItsMeasuredText) {
  const struct {
    const char* name;
    platform::Rect bounds;
    bool border;
    int width, height;
    platform::Rect fitted;
  } rows[] = {
      {"plain", {10, 20, 99, 99}, false, 40, 12, {10, 20, 50, 32}},
      {"border_adds_a_pixel_each_side", {10, 20, 99, 99}, true, 40, 12, {10, 20, 52, 34}},
      {"empty_text_is_its_edges", {5, 5, 80, 30}, true, 0, 0, {5, 5, 7, 7}},
      {"grows_past_the_given_size", {0, 0, 10, 10}, false, 300, 45, {0, 0, 300, 45}},
      {"negative_top_left_stays", {-8, -3, 0, 0}, false, 16, 9, {-8, -3, 8, 6}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Only the left and top of the given bounds count: with a border, 10 + 40 + 2 gives a right
    // edge of 52.
    EXPECT_EQ(platform::FittedLabelBounds(row.bounds, row.border, row.width, row.height),
              row.fitted);
  }
}

TEST(ControlRules, LinesBreakAtCrLfLfAndALoneCr) {
  using Lines = std::vector<std::string_view>;
  const struct {
    const char* name;
    std::string_view text;
    Lines lines;
  } rows[] = {
      {"empty", "", {""}},
      {"one", "abc", {"abc"}},
      {"cr_lf", "a\r\nb", {"a", "b"}},
      {"lf", "a\nb", {"a", "b"}},
      {"lone_cr", "a\rb", {"a", "b"}},
      {"lf_cr_is_two_breaks", "a\n\rb", {"a", "", "b"}},
      {"trailing", "a\r\n", {"a", ""}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each break adds one line, so a trailing break leaves an empty last line and empty text is
    // one empty line.
    EXPECT_EQ(platform::LinesOf(row.text), row.lines);
  }
}

}  // namespace
