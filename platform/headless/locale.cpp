// Number formatting from the C library's current locale.
#include "platform/locale.h"

#include <clocale>

#include "platform/convert.h"

namespace platform {

std::string ThousandsSeparator() {
  const std::lconv* conventions = std::localeconv();
  if (conventions && conventions->thousands_sep && *conventions->thousands_sep)
    return conventions->thousands_sep;
  return ",";
}

std::string FormatNumber(std::int64_t value) { return FormatGrouped(value, ThousandsSeparator()); }

}  // namespace platform
