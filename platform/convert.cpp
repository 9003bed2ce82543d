// Text <-> number conversions with the rules of the settings file: decimal text only,
// halves rounded to even, range checked after rounding.
#include "platform/convert.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

// Only space and tab count as blanks, so a line break left at either end of the text makes
// ParseDecimal refuse it.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal number split into its parts: sign, integer digits, fraction digits.
struct DecimalText {
  bool negative = false;
  // Both parts are views into the string given to ParseDecimal, so that string must outlive them;
  // either may be empty, but not both.
  std::string_view whole;
  std::string_view fraction;
};

// Accepts one sign, digits and one point, with digits on at least one side of it: "5." and ".5"
// pass, while "", "-" and "." give no value.
std::optional<DecimalText> ParseDecimal(const std::string& text) {
  std::string_view rest = TrimBlanks(text);
  DecimalText number;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    number.negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  std::size_t i = 0;
  while (i < rest.size() && IsDigit(rest[i])) ++i;
  number.whole = rest.substr(0, i);
  if (i < rest.size() && rest[i] == '.') {
    const std::size_t start = ++i;
    while (i < rest.size() && IsDigit(rest[i])) ++i;
    number.fraction = rest.substr(start, i - start);
  }
  // Whatever the scan did not consume refuses the whole text, such as an exponent, a comma, a
  // second point or a blank after the sign.
  if (i != rest.size()) return std::nullopt;
  if (number.whole.empty() && number.fraction.empty()) return std::nullopt;
  return number;
}

// True for an empty view as well, so a missing part of a number counts as zero.
bool AllZeros(std::string_view digits) {
  return digits.find_first_not_of('0') == std::string_view::npos;
}

// The number rounded halves to even, decided on the digits themselves so that no binary
// fraction can tip a half either way. Empty when it needs more than 18 digits.
std::optional<std::int64_t> RoundedInteger(const DecimalText& number) {
  std::string_view whole = number.whole;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  // Leading zeros are gone by now and do not count. Eighteen digits always fit in 64 bits, so
  // neither the loop below nor the rounding step can overflow.
  if (whole.size() > 18) return std::nullopt;
  std::int64_t magnitude = 0;
  for (char c : whole) magnitude = magnitude * 10 + (c - '0');

  if (!number.fraction.empty()) {
    const char first = number.fraction.front();
    const bool restZero = AllZeros(number.fraction.substr(1));
    // An exact half goes up only from an odd number: "2.5" stays 2, "3.5" becomes 4, and "2.51"
    // becomes 3 because a nonzero digit follows the 5.
    const bool up = first > '5' || (first == '5' && (!restZero || magnitude % 2 == 1));
    if (up) ++magnitude;
  }
  return number.negative ? -magnitude : magnitude;
}

template <typename Int>
std::optional<Int> ToInteger(const std::string& text) {
  const auto number = ParseDecimal(text);
  if (!number) return std::nullopt;
  const auto value = RoundedInteger(*number);
  // The range is tested on the rounded value: for a byte "255.4" gives 255 and "-0.5" gives 0, but
  // "255.5" rounds to 256 and is refused.
  if (!value || *value < std::numeric_limits<Int>::min() ||
      *value > std::numeric_limits<Int>::max())
    return std::nullopt;
  return static_cast<Int>(*value);
}

// Only the text is lowered, and only its ASCII letters, so the word must be passed in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

double RoundHalfEven(double value) {
  // Infinities and NaN come back unchanged, since the difference from the floor means nothing for
  // them.
  if (!std::isfinite(value)) return value;
  const double below = std::floor(value);
  const double excess = value - below;
  if (excess < 0.5) return below;
  if (excess > 0.5) return below + 1;
  // An exact half takes the even neighbour. For -2.5 the floor is -3, whose remainder is not zero,
  // so the result is -2.
  return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

std::optional<std::uint8_t> ToByte(const std::string& text) {
  return ToInteger<std::uint8_t>(text);
}

std::optional<std::int16_t> ToInt16(const std::string& text) {
  return ToInteger<std::int16_t>(text);
}

std::optional<std::int32_t> ToInt32(const std::string& text) {
  return ToInteger<std::int32_t>(text);
}

std::optional<float> ToSingle(const std::string& text) {
  const auto number = ParseDecimal(text);
  if (!number) return std::nullopt;
  // from_chars ignores the locale, so a "," decimal locale cannot change the reading.
  std::string digits(number->whole.empty() ? "0" : number->whole);
  if (!number->fraction.empty()) digits.append(".").append(number->fraction);
  double magnitude = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small for a double is zero; too large is out of range.
    if (!AllZeros(number->whole)) return std::nullopt;
    magnitude = 0;
  } else if (result.ec != std::errc()) {
    return std::nullopt;
  }
  // Checked before the cast, because converting a double beyond the range of float is undefined.
  if (magnitude > FLT_MAX) return std::nullopt;
  const float value = static_cast<float>(magnitude);
  return number->negative ? -value : value;
}

std::optional<bool> ToBool(const std::string& text) {
  const std::string_view word = TrimBlanks(text);
  if (EqualsIgnoringCase(word, "true")) return true;
  if (EqualsIgnoringCase(word, "false")) return false;
  const auto number = ParseDecimal(text);
  if (!number) return std::nullopt;
  // Tests the digits without rounding, so "0.4" is true although ToInt32 reads it as 0.
  return !AllZeros(number->whole) || !AllZeros(number->fraction);
}

std::string SingleToText(float value) {
  if (value == 0) return " 0";  // negative zero too
  char buffer[32];
  // The sign is left out here and put in front at the end, so the test for a leading "0." also
  // works for negatives: -0.5 becomes "-.5".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::general, 7);
  std::string digits(buffer, result.ptr);
  for (char& c : digits)
    if (c == 'e') c = 'E';
  // BASIC writes no zero before the decimal point: " .5".
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  return (std::signbit(value) ? "-" : " ") + digits;
}

std::string FormatGrouped(std::int64_t value, const std::string& separator) {
  // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose positive
  // counterpart does not fit in the signed type.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in where the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5. The test on i keeps 123 from starting with one.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  return text;
}

}  // namespace platform
