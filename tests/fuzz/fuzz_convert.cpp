// The text conversions against their rules: any text converts or is refused without harm,
// numbers written out read back, ranges and rounding hold.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "platform/convert.h"

namespace {

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "fuzz_convert: %s (text \"%s\")\n", what, text.c_str());
  std::abort();
}

void Check(bool condition, const char* what, const std::string& text) {
  if (!condition) Fail(what, text);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The decimal grammar of convert.h, written out independently: blanks, a sign, digits with
// at most one point and at least one digit, blanks.
bool LooksDecimal(const std::string& text) {
  std::size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  if (i < end && (text[i] == '+' || text[i] == '-')) ++i;
  bool digit = false, point = false;
  for (; i < end; ++i) {
    if (text[i] >= '0' && text[i] <= '9') digit = true;
    else if (text[i] == '.' && !point) point = true;
    else return false;
  }
  return digit;
}

// Every integer conversion agrees with the 64-bit one on the values inside its range.
void CheckIntegers(const std::string& text) {
  const auto i32 = platform::ToInt32(text);
  const auto i16 = platform::ToInt16(text);
  const auto u8 = platform::ToByte(text);
  if (!LooksDecimal(text)) {
    Check(!i32 && !i16 && !u8, "a text outside the grammar converted", text);
    Check(!platform::ToSingle(text), "a text outside the grammar gave a single", text);
  }
  if (i16) Check(i32 && *i32 == *i16, "ToInt16 disagrees with ToInt32", text);
  if (u8) Check(i32 && *i32 == *u8, "ToByte disagrees with ToInt32", text);
  if (i32) {
    Check(i16.has_value() == (*i32 >= INT16_MIN && *i32 <= INT16_MAX),
          "ToInt16 range is not the 16-bit range", text);
    Check(u8.has_value() == (*i32 >= 0 && *i32 <= 255), "ToByte range is not 0..255", text);
    // The integer is the text's value rounded halves to even.
    const auto single = platform::ToSingle(text);
    Check(single.has_value(), "an integer text gave no single", text);
    if (std::fabs(*single) < 1e6f)
      Check(platform::RoundHalfEven(*single) == *i32 ||
                std::fabs(*single - static_cast<float>(*i32)) <= 0.5f,
            "the integer is not the rounded value", text);
  }
  const auto flag = platform::ToBool(text);
  if (LooksDecimal(text)) Check(flag.has_value(), "a number gave no truth value", text);
  if (i32 && *i32 != 0) Check(flag && *flag, "a nonzero integer read as false", text);
}

void CheckIntegerRoundTrip(std::int64_t value) {
  const std::string text = std::to_string(value);
  const auto i32 = platform::ToInt32(text);
  const bool fits32 = value >= INT32_MIN && value <= INT32_MAX;
  Check(i32.has_value() == fits32, "ToInt32 range", text);
  if (i32) Check(*i32 == value, "an int32's decimal text reads back another value", text);
  const auto i16 = platform::ToInt16(" " + text + "\t");
  Check(i16.has_value() == (value >= INT16_MIN && value <= INT16_MAX), "ToInt16 range", text);
  if (i16) Check(*i16 == value, "an int16's decimal text reads back another value", text);
  const auto u8 = platform::ToByte("+" + text);
  if (value >= 0) {
    Check(u8.has_value() == (value <= 255), "ToByte range", text);
    if (u8) Check(*u8 == value, "a byte's decimal text reads back another value", text);
  }
  // Half of an odd number goes to the even neighbour.
  const std::string half = text + ".5";
  const auto rounded = platform::ToInt32(half);
  if (rounded && value >= 0) {
    const std::int64_t expected = value % 2 == 0 ? value : value + 1;
    Check(*rounded == expected, "x.5 does not round to even", half);
  }
}

std::string Digits(const std::string& grouped, const std::string& separator) {
  std::string digits;
  for (std::size_t i = 0; i < grouped.size();) {
    if (!separator.empty() && grouped.compare(i, separator.size(), separator) == 0) {
      i += separator.size();
    } else {
      digits += grouped[i];
      ++i;
    }
  }
  return digits;
}

void CheckGrouped(std::int64_t value, const std::string& separator) {
  const std::string grouped = platform::FormatGrouped(value, separator);
  std::string plain = std::to_string(value);
  const bool negative = !plain.empty() && plain[0] == '-';
  if (negative) {
    Check(grouped.rfind('-', 0) == 0, "a negative number lost its sign", grouped);
    plain.erase(0, 1);
  }
  const std::string body = grouped.substr(negative ? 1 : 0);
  Check(!body.empty(), "no digit at all", grouped);
  // With a separator that holds no digit, taking it out gives the number's own digits.
  if (separator.find_first_of("0123456789-") == std::string::npos) {
    Check(Digits(body, separator) == plain, "the grouped digits are not the number's", grouped);
    const std::size_t groups = (plain.size() + 2) / 3;
    Check(body.size() == plain.size() + (groups - 1) * separator.size(),
          "not one separator per three digits", grouped);
  }
}

void CheckSingle(float value) {
  if (!std::isfinite(value)) return;
  const std::string text = platform::SingleToText(value);
  Check(text.size() >= 2 && (text[0] == ' ' || text[0] == '-'), "no sign position", text);
  Check((text[0] == '-') == (value < 0), "the sign position is wrong", text);
  Check(text.find(',') == std::string::npos, "a comma in a single's text", text);
  const bool exponent = text.find('E') != std::string::npos;
  const auto back = platform::ToSingle(text);
  // The exponent form is what the file cannot hold: the reading refuses it.
  if (exponent) {
    Check(!back, "an exponent form was read", text);
    const float magnitude = std::fabs(value);
    Check(magnitude >= 9999999.5f || magnitude < 0.0001f, "an exponent for a plain value", text);
    return;
  }
  Check(back.has_value(), "a single's text does not read back", text);
  // Seven significant digits: the text reads back to itself, close to the value.
  Check(platform::SingleToText(*back) == text, "a single's text is not stable", text);
  const double error = std::fabs(static_cast<double>(*back) - value);
  Check(error <= std::fabs(static_cast<double>(value)) * 6e-7, "a single's text is too far off",
        text);
  if (value == std::trunc(value) && std::fabs(value) < 1e7f)
    Check(*back == value, "a whole single does not read back exactly", text);
}

void CheckRounding(double value) {
  const double r = platform::RoundHalfEven(value);
  if (!std::isfinite(value)) {
    Check(std::isnan(value) ? std::isnan(r) : r == value, "a non-finite value changed", "");
    return;
  }
  Check(r == std::trunc(r), "RoundHalfEven gave a fraction", std::to_string(value));
  Check(std::fabs(r - value) <= 0.5, "RoundHalfEven moved more than a half", std::to_string(value));
  if (std::fabs(r - value) == 0.5)
    Check(std::fmod(r, 2.0) == 0, "a half went to the odd neighbour", std::to_string(value));
}

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = size < sizeof(T) ? size : sizeof(T);
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The whole input as text: no crash, and the grammar and ranges hold.
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckIntegers(text);

  // The same bytes as numbers, for the round trips.
  const std::uint8_t* rest = data;
  std::size_t left = size;
  const auto integer = Take<std::int64_t>(rest, left);
  const auto bits = Take<std::uint32_t>(rest, left);
  const auto wide = Take<double>(rest, left);
  const std::string separator(reinterpret_cast<const char*>(rest), left < 4 ? left : 4);

  CheckIntegerRoundTrip(integer);
  CheckIntegerRoundTrip(integer >> 40);  // small values too, where the ranges end
  CheckIntegerRoundTrip(static_cast<std::int8_t>(integer) * 3);
  CheckGrouped(integer, separator);
  CheckGrouped(integer, ",");
  float single;
  std::memcpy(&single, &bits, sizeof single);
  CheckSingle(single);
  CheckSingle(static_cast<float>(integer % 20000000) / 16);  // pixel positions
  CheckRounding(wide);
  CheckRounding(static_cast<double>(integer % 1000) / 2);
  return 0;
}
