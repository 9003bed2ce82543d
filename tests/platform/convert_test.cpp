// Text to number and back, as the settings file needs them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/convert.h"
#include "test_files.h"

namespace {

using platform_test::TestName;

// Far beyond every integer type and float, so the number conversions must reject it without
// overflowing on the way. ToBool still takes it as true, since there only zero or not zero counts.
const std::string kManyNines(5000, '9');
// Length alone is no reason to reject: the zeros add nothing and the value is 7.
const std::string kZerosThenSeven = std::string(5000, '0') + "7";
// Not zero, but far below the smallest float. ToSingle is expected to give 0 for it, not to reject
// it.
const std::string kTinyFraction = "0." + std::string(5000, '0') + "1";

// One row serves the Byte, Int16 and Int32 tests: the 64-bit expected value holds the range of
// each, and nullopt means the text must be rejected.
struct IntegerRow {
  std::string name;
  // The test framework finds this by argument-dependent lookup and prints the row's name in its
  // reports, which keeps a text of 5000 digits out of them.
  friend void PrintTo(const IntegerRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  std::optional<std::int64_t> expected;
};

// The result becomes part of the test's name. Names must be unique within a suite, so a row given
// to With() must not reuse a name from kSharedRows.
std::string RowName(const ::testing::TestParamInfo<IntegerRow>& info) {
  return TestName(info.param.name);
}

// The syntax and rounding every integer conversion shares; ranges follow per type.
const std::vector<IntegerRow> kSharedRows = {
    {"plain", "42", 42},
    {"blanks_around", " \t 42 \t ", 42},
    {"plus_sign", "+42", 42},
    {"fraction_down", "12.4", 12},
    {"half_to_even_down", "12.5", 12},
    {"half_to_even_up", "13.5", 14},
    {"just_over_half", "12.5000000000000000000001", 13},
    {"just_under_half", "13.4999999999999999999999", 13},
    {"leading_point", ".5", 0},
    {"point_six", ".6", 1},
    {"trailing_point", "5.", 5},
    {"negative_zero_fraction", "-0.4", 0},
    {"negative_half", "-0.5", 0},
    {"leading_zeros", "007", 7},
    {"five_thousand_zeros_then_seven", kZerosThenSeven, 7},
    {"exponent", "1e3", std::nullopt},
    {"hex", "&H10", std::nullopt},
    {"grouped", "1,000", std::nullopt},
    {"trailing_letter", "1x", std::nullopt},
    {"letters", "abc", std::nullopt},
    {"empty", "", std::nullopt},
    {"blanks_only", "  \t", std::nullopt},
    {"sign_only", "-", std::nullopt},
    {"point_only", ".", std::nullopt},
    {"two_points", "1.2.3", std::nullopt},
    {"blank_after_sign", "- 5", std::nullopt},
    {"blank_inside", "1 2", std::nullopt},
    {"two_signs", "+-1", std::nullopt},
    {"five_thousand_nines", kManyNines, std::nullopt},
    {"five_thousand_nines_negative", "-" + kManyNines, std::nullopt},
};

// Puts the shared rows before the type's own. Since all three integer types run them, a shared
// row's expected number must fit the narrowest range, 0 to 255; a negative result or one like 300
// belongs in the lists of the types that can hold it.
std::vector<IntegerRow> With(std::vector<IntegerRow> rows) {
  rows.insert(rows.begin(), kSharedRows.begin(), kSharedRows.end());
  return rows;
}

class ToByteTest : public ::testing::TestWithParam<IntegerRow> {};
TEST_P(ToByteTest, ConvertsOrRejects) {
  const auto value = platform::ToByte(GetParam().text);
  // Stops the test when only one side has a value; past this line a value in one means a value in
  // the other, so both can be dereferenced below.
  ASSERT_EQ(value.has_value(), GetParam().expected.has_value());
  if (value) {
    EXPECT_EQ(*value, *GetParam().expected);
  }
}
// Rounding comes before the range check, and halves go to the even neighbour. So 254.5 gives 254,
// despite its row's name, while 255.5 becomes 256 and is rejected. Below zero, -0.6 becomes -1 and
// is rejected, but the shared row -0.5 becomes 0 and passes.
INSTANTIATE_TEST_SUITE_P(Rows, ToByteTest,
                         ::testing::ValuesIn(With({
                             {"zero", "0", 0},
                             {"top", "255", 255},
                             {"rounds_to_top", "254.5", 254},
                             {"rounds_past_top", "255.5", std::nullopt},
                             {"past_top", "256", std::nullopt},
                             {"minus_one", "-1", std::nullopt},
                             {"rounds_to_minus_one", "-0.6", std::nullopt},
                         })),
                         RowName);

class ToInt16Test : public ::testing::TestWithParam<IntegerRow> {};
TEST_P(ToInt16Test, ConvertsOrRejects) {
  const auto value = platform::ToInt16(GetParam().text);
  ASSERT_EQ(value.has_value(), GetParam().expected.has_value());
  if (value) {
    EXPECT_EQ(*value, *GetParam().expected);
  }
}
// The two ends differ at the half: 32767.5 goes to the even 32768, which is out of range, while
// -32768.5 goes to the even -32768, which is the lowest value allowed.
INSTANTIATE_TEST_SUITE_P(Rows, ToInt16Test,
                         ::testing::ValuesIn(With({
                             {"top", "32767", 32767},
                             {"bottom", "-32768", -32768},
                             {"past_top", "32768", std::nullopt},
                             {"past_bottom", "-32769", std::nullopt},
                             {"rounds_past_top", "32767.5", std::nullopt},
                             {"rounds_to_bottom", "-32768.5", -32768},
                             {"negative", "-12", -12},
                         })),
                         RowName);

class ToInt32Test : public ::testing::TestWithParam<IntegerRow> {};
TEST_P(ToInt32Test, ConvertsOrRejects) {
  const auto value = platform::ToInt32(GetParam().text);
  ASSERT_EQ(value.has_value(), GetParam().expected.has_value());
  if (value) {
    EXPECT_EQ(*value, *GetParam().expected);
  }
}
// 2147483647.5 rounds to the even 2147483648, one past the top. The twenty digits exceed even a
// 64-bit signed integer, so collecting the digits in one before checking the range would overflow.
INSTANTIATE_TEST_SUITE_P(Rows, ToInt32Test,
                         ::testing::ValuesIn(With({
                             {"top", "2147483647", 2147483647},
                             {"bottom", "-2147483648", -2147483647 - 1},
                             {"past_top", "2147483648", std::nullopt},
                             {"past_bottom", "-2147483649", std::nullopt},
                             {"rounds_past_top", "2147483647.5", std::nullopt},
                             {"twenty_digits", "12345678901234567890", std::nullopt},
                             {"negative_half_even", "-2.5", -2},
                         })),
                         RowName);

struct SingleRow {
  std::string name;
  friend void PrintTo(const SingleRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  std::optional<float> expected;
};

class ToSingleTest : public ::testing::TestWithParam<SingleRow> {};
TEST_P(ToSingleTest, ConvertsOrRejects) {
  const auto value = platform::ToSingle(GetParam().text);
  ASSERT_EQ(value.has_value(), GetParam().expected.has_value());
  if (value) {
    // Allows a difference of a few units in the last place, so the row fixes the value but not the
    // last bit of the parsing.
    EXPECT_FLOAT_EQ(*value, *GetParam().expected);
  }
}
// The limit lies near 3.4028235e38: the long row starting with 3402823 stays just below it, and 1
// with 39 zeros is 1e39, above it. The exponent row would fit a float and is rejected for its
// notation alone. A comma is not taken as the decimal point, so "1,5" is rejected too.
INSTANTIATE_TEST_SUITE_P(
    Rows, ToSingleTest,
    ::testing::ValuesIn(std::vector<SingleRow>{
        {"whole", "300", 300.0f},
        {"negative_with_blanks", " -12 ", -12.0f},
        {"fraction", "40.53333", 40.53333f},
        {"leading_point", ".5", 0.5f},
        {"trailing_point", "5.", 5.0f},
        {"plus_sign", "+1.25", 1.25f},
        {"near_float_max", "340282300000000000000000000000000000000", 3.402823e38f},
        {"past_float_max", "1" + std::string(39, '0'), std::nullopt},
        {"five_thousand_nines", kManyNines, std::nullopt},
        {"tiny_fraction_is_zero", kTinyFraction, 0.0f},
        {"exponent", "3.4e38", std::nullopt},
        {"comma_decimal", "1,5", std::nullopt},
        {"letters", "abc", std::nullopt},
        {"empty", "", std::nullopt},
    }),
    [](const auto& info) { return TestName(info.param.name); });

struct BoolRow {
  std::string name;
  friend void PrintTo(const BoolRow& row, std::ostream* out) { *out << row.name; }
  std::string text;
  std::optional<bool> expected;
};

class ToBoolTest : public ::testing::TestWithParam<BoolRow> {};
TEST_P(ToBoolTest, ConvertsOrRejects) {
  // Comparing the optionals covers both cases at once: nullopt equals only nullopt, so a rejected
  // text is not mistaken for false.
  EXPECT_EQ(platform::ToBool(GetParam().text), GetParam().expected);
}
// The words match in any case, with blanks around them allowed but nothing else. A number is true
// when it is not zero, with no rounding first: 0.4 is true, though the integer conversions would
// make it 0. Exponents are rejected as they are there.
INSTANTIATE_TEST_SUITE_P(Rows, ToBoolTest,
                         ::testing::ValuesIn(std::vector<BoolRow>{
                             {"True", "True", true},
                             {"False", "False", false},
                             {"upper_with_blanks", "  TRUE\t", true},
                             {"mixed_case_false", "fAlSe", false},
                             {"zero", "0", false},
                             {"zero_point_zero", "0.0", false},
                             {"minus_one", "-1", true},
                             {"small_fraction", "0.4", true},
                             {"two", "2", true},
                             {"many_nines", kManyNines, true},
                             {"yes", "yes", std::nullopt},
                             {"true_with_suffix", "Truex", std::nullopt},
                             {"exponent", "1e3", std::nullopt},
                             {"empty", "", std::nullopt},
                         }),
                         [](const auto& info) { return TestName(info.param.name); });

struct SingleTextRow {
  std::string name;
  friend void PrintTo(const SingleTextRow& row, std::ostream* out) { *out << row.name; }
  float value;
  std::string expected;
};

class SingleToTextTest : public ::testing::TestWithParam<SingleTextRow> {};
TEST_P(SingleToTextTest, WritesAsBasicDoes) {
  EXPECT_EQ(platform::SingleToText(GetParam().value), GetParam().expected);
}
// A number that is not negative gets a blank where the minus would stand, and negative zero counts
// as such. At most seven digits are kept: 608 / 15 is 40.5333..., written " 40.53333". The zero
// before the point is dropped, so 0.5 is " .5". The rows put the change to exponent form between
// 9999999 and 1E+07 at the top, and between .0001 and 1E-05 at the bottom.
INSTANTIATE_TEST_SUITE_P(Rows, SingleToTextTest,
                         ::testing::ValuesIn(std::vector<SingleTextRow>{
                             {"whole", 300.0f, " 300"},
                             {"negative_whole", -12.0f, "-12"},
                             {"zero", 0.0f, " 0"},
                             {"negative_zero", -0.0f, " 0"},
                             {"seven_digits", 608 / 15.0f, " 40.53333"},
                             {"half", 0.5f, " .5"},
                             {"negative_quarter", -0.25f, "-.25"},
                             {"third", 1 / 3.0f, " .3333333"},
                             {"negative_fraction", -1234.5f, "-1234.5"},
                             {"largest_plain", 9999999.0f, " 9999999"},
                             {"ten_million", 1e7f, " 1E+07"},
                             {"rounded_mantissa", 12345678.0f, " 1.234568E+07"},
                             {"negative_large", -2.5e10f, "-2.5E+10"},
                             {"smallest_plain", 0.0001f, " .0001"},
                             {"small_exponent", 0.00001f, " 1E-05"},
                             {"float_max", 3.4028235e38f, " 3.402823E+38"},
                         }),
                         [](const auto& info) { return TestName(info.param.name); });

struct GroupedRow {
  std::string name;
  friend void PrintTo(const GroupedRow& row, std::ostream* out) { *out << row.name; }
  std::int64_t value;
  // A string, not a single char, because a separator can take several bytes in UTF-8: the no-break
  // space has two and the full-width comma three.
  std::string separator;
  std::string expected;
};

class FormatGroupedTest : public ::testing::TestWithParam<GroupedRow> {};
TEST_P(FormatGroupedTest, GroupsByThrees) {
  EXPECT_EQ(platform::FormatGrouped(GetParam().value, GetParam().separator), GetParam().expected);
}
// The minus is not counted as a digit, so -999 has no separator after it. The magnitude of the
// lowest 64-bit value does not fit the signed type, so simply negating it would overflow. The
// literals with \x are split because a hex escape takes in all hex digits that follow: written in
// one piece, the 234 would become part of \xA0.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatGroupedTest,
    ::testing::ValuesIn(std::vector<GroupedRow>{
        {"zero", 0, ",", "0"},
        {"one_digit", 7, ",", "7"},
        {"three_digits", 999, ",", "999"},
        {"four_digits", 1234, ",", "1,234"},
        {"thousand", 1000, ",", "1,000"},
        {"negative_three_digits", -999, ",", "-999"},
        {"negative_millions", -1234567, ",", "-1,234,567"},
        {"billions", 123456789012, ",", "123,456,789,012"},
        {"int64_min", std::numeric_limits<std::int64_t>::min(), ",",
         "-9,223,372,036,854,775,808"},
        {"point_separator", 1234567, ".", "1.234.567"},
        {"no_break_space", 1234567, "\xC2\xA0", "1\xC2\xA0" "234\xC2\xA0" "567"},
        {"full_width_comma", 1234, "\xEF\xBC\x8C", "1\xEF\xBC\x8C" "234"},
    }),
    [](const auto& info) { return TestName(info.param.name); });

// Only an exact half goes to the even side: 2.4999 gives 2 and 2.5001 gives 3, but 2.5 itself
// would give 2. The halves here are exact in binary, so EXPECT_EQ can compare without a tolerance.
// For -0.4 a result of -0.0 passes too, as it equals 0. 1e300 fits no integer type, so a way
// through an integer cast would fail; it must come back unchanged.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value, expected;
  } rows[] = {{12.5, 12},   {13.5, 14},  {-2.5, -2},  {0.5, 0},     {47.5, 48},
              {607.5, 608}, {1.5, 2},    {-1.5, -2},  {2.4999, 2},  {2.5001, 3},
              {-0.4, 0},    {-3.7, -4},  {7, 7},      {1e300, 1e300}};
  for (const auto& row : rows)
    EXPECT_EQ(platform::RoundHalfEven(row.value), row.expected) << row.value;
}

}  // namespace
