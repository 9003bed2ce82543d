// Number formatting by the user's locale.
#include "platform/locale.h"

#include "platform/convert.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"

namespace platform {

std::string ThousandsSeparator() {
  wchar_t separator[8] = {};  // the system allows at most four characters
  const int length =
      GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8);
  if (length <= 1) return ",";
  return win32::Narrow(std::wstring_view(separator, static_cast<std::size_t>(length - 1)));
}

std::string FormatNumber(std::int64_t value) {
  return FormatGrouped(value, ThousandsSeparator());
}

}  // namespace platform
