// Number formatting in the user's numeric locale (LC_ALL, LC_NUMERIC, LANG), whatever the
// program's own C locale is.
#include "platform/locale.h"

#include <clocale>

#include <glib.h>
#include <langinfo.h>

#include "platform/convert.h"

namespace platform {

namespace {

std::string UserThousandsSeparator() {
  const locale_t user = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return ",";
  std::string separator = ::nl_langinfo_l(THOUSEP, user);
  const std::string codeset = ::nl_langinfo_l(CODESET, user);
  ::freelocale(user);
  if (!separator.empty() && codeset != "UTF-8") {
    gchar* utf8 = g_convert(separator.c_str(), -1, "UTF-8", codeset.c_str(), nullptr, nullptr,
                            nullptr);
    separator = utf8 ? utf8 : "";
    g_free(utf8);
  }
  if (separator.empty() || !g_utf8_validate(separator.c_str(), -1, nullptr)) return ",";
  return separator;
}

}  // namespace

std::string ThousandsSeparator() {
  // The user's locale does not change while the program runs.
  static const std::string separator = UserThousandsSeparator();
  return separator;
}

std::string FormatNumber(std::int64_t value) { return FormatGrouped(value, ThousandsSeparator()); }

}  // namespace platform
