// What the user's locale says about numbers.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The locale's thousands separator, UTF-8 ("," where the locale gives none).
std::string ThousandsSeparator();

// FormatGrouped with the locale's separator.
std::string FormatNumber(std::int64_t value);

}  // namespace platform
