// Conversions between text and numbers, and the rounding every conversion uses. Portable.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Nearest integer, halves to even (12.5 -> 12, 13.5 -> 14, -2.5 -> -2).
double RoundHalfEven(double value);

// Text to a number: a decimal number with optional blanks around it and a sign; a fraction
// is rounded halves to even. Empty, not a number, or outside the type's range: no value.
std::optional<std::uint8_t> ToByte(const std::string& text);    // 0 .. 255
std::optional<std::int16_t> ToInt16(const std::string& text);
std::optional<std::int32_t> ToInt32(const std::string& text);
std::optional<float> ToSingle(const std::string& text);
// "True"/"False" in any case, or a number (0 false, any other true).
std::optional<bool> ToBool(const std::string& text);

// Single precision in signed text form: " 300", "-12", " 40.53333" (at most 7 significant
// digits, "." as the decimal separator, no point for whole numbers).
std::string SingleToText(float value);

// "###,###,###,##0": digits grouped by threes with the separator, at least one digit.
std::string FormatGrouped(std::int64_t value, const std::string& separator);

}  // namespace platform
