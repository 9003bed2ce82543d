// Numbers in the user's locale.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/convert.h"
#include "platform/locale.h"

namespace {

// Checks that FormatNumber agrees with FormatGrouped under whatever separator the locale has, on
// both sides of the first grouping at 1000, for a negative number and beyond 32 bits.
TEST(Locale, FormatNumberGroupsWithTheLocaleSeparator) {
  const std::string separator = platform::ThousandsSeparator();
  ASSERT_FALSE(separator.empty());
  const std::int64_t values[] = {0, 999, 1000, 1234567, -1234567, 17179869184};
  for (auto value : values)
    EXPECT_EQ(platform::FormatNumber(value), platform::FormatGrouped(value, separator)) << value;
  EXPECT_EQ(platform::FormatNumber(1234567), "1" + separator + "234" + separator + "567");
}

}  // namespace
