// The settings-file service on real files. One table for both backends: values are compared
// after reading back, and a file's layout only after blanks around "=" and blank lines are
// set aside (the system's service may rewrite those).
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "test_files.h"

namespace {

using platform_test::ReadWholeFile;
using platform_test::TempFolder;
using platform_test::WriteWholeFile;

// One case of the table. The rows below are filled in by position, so a field added or moved here
// shifts every row. PrintTo makes a failing row show its name instead of its raw bytes.
struct ProfileRow {
  std::string name;
  friend void PrintTo(const ProfileRow& row, std::ostream* out) { *out << row.name; }
  // Unset differs from an empty string: unset leaves no file at all, an empty string would create
  // a file of no bytes.
  std::optional<std::string> initial;  // none: no file
  // Passed unchanged to both the write and the read, so a row in another letter case tests both
  // lookups.
  std::string section, key;
  // An empty string here is still a write, one that leaves the key with no value.
  std::optional<std::string> write;    // none: read only
  // A missing file, section or key reads as "", just as an empty value does, so only the layout
  // can tell those apart.
  std::string expected;                // read back after the write
  std::vector<std::string> layout;     // empty: not checked
};

// Only spaces and tabs count as blanks. The second search cannot fail once the first has found a
// character: "  Size  " gives first 2 and last 5, so 4 characters are kept.
std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The file's non-blank lines, with the blanks around the first "=" taken out.
std::vector<std::string> LayoutOf(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    // A last line without a newline ends at the end of the text; start then becomes size + 1 and
    // the loop stops.
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    // The "\r" has to go before the trimming, which does not count it as a blank: in "120  \r" it
    // would shield the two spaces.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = TrimBlanks(line);
    const auto equals = line.find('=');
    // A line trimmed to nothing has no "=", so front() is never called on an empty string. Comment
    // lines keep the blanks around their "=". Only the first "=" splits, so one inside a value
    // stays part of it.
    if (equals != std::string::npos && line.front() != ';')
      line = TrimBlanks(line.substr(0, equals)) + "=" + TrimBlanks(line.substr(equals + 1));
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// "Key" exists only under [Other], which lets a row show that a lookup stays within its section.
// The blank line before [Other] is where a key appended to [Meter] could go astray.
const std::string kTwoSections = "[Meter]\r\nColor=255\r\nSize=120\r\n\r\n[Other]\r\nKey=x\r\n";

class ProfileTest : public ::testing::TestWithParam<ProfileRow> {};

// Each row gets a folder of its own, so no row sees what another has written. The value is read
// back through the service, the layout from the raw file.
TEST_P(ProfileTest, ReadsAndWritesAsTheServiceDoes) {
  const ProfileRow& row = GetParam();
  TempFolder folder;
  const std::string path = folder.In("settings.ini");
  if (row.initial) WriteWholeFile(path, *row.initial);

  if (row.write) {
    // Stops the row here, since the read and the layout mean nothing after a failed write.
    ASSERT_TRUE(platform::WriteProfileString(path, row.section, row.key, *row.write));
  }
  EXPECT_EQ(platform::ReadProfileString(path, row.section, row.key), row.expected);
  if (!row.layout.empty()) {
    EXPECT_EQ(LayoutOf(ReadWholeFile(path)), row.layout);
  }
}

// The quote rows fix that one matching outer pair is taken off and nothing more: ""x"" reads as
// "x" with its inner quotes, while a mismatched pair or a lone quote stays whole. The long value
// is cut from 2000 characters to 1023. The write rows fix that a replaced key keeps its place and
// the spelling in the file, so writing "color" still leaves "Color=1".
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileTest,
    ::testing::ValuesIn(std::vector<ProfileRow>{
        {"plain", kTwoSections, "Meter", "Size", std::nullopt, "120", {}},
        {"section_case", kTwoSections, "mETER", "Size", std::nullopt, "120", {}},
        {"key_case", kTwoSections, "Meter", "SIZE", std::nullopt, "120", {}},
        {"key_in_other_section", kTwoSections, "Meter", "Key", std::nullopt, "", {}},
        {"blanks_around_everything", "  [Meter]  \r\n  Size  =  120  \r\n", "Meter", "Size",
         std::nullopt, "120", {}},
        {"tab_before_value", "[Meter]\r\nSize=\t120\r\n", "Meter", "Size", std::nullopt, "120",
         {}},
        {"double_quotes", "[Meter]\r\nName=\" a b \"\r\n", "Meter", "Name", std::nullopt,
         " a b ", {}},
        {"single_quotes", "[Meter]\r\nName='x'\r\n", "Meter", "Name", std::nullopt, "x", {}},
        {"one_pair_only", "[Meter]\r\nName=\"\"x\"\"\r\n", "Meter", "Name", std::nullopt,
         "\"x\"", {}},
        {"mismatched_quotes", "[Meter]\r\nName=\"x'\r\n", "Meter", "Name", std::nullopt, "\"x'",
         {}},
        {"lone_quote", "[Meter]\r\nName=\"\r\n", "Meter", "Name", std::nullopt, "\"", {}},
        {"empty_value", "[Meter]\r\nName=\r\n", "Meter", "Name", std::nullopt, "", {}},
        {"long_value_cut", "[Meter]\r\nName=" + std::string(2000, 'x') + "\r\n", "Meter", "Name",
         std::nullopt, std::string(1023, 'x'), {}},
        {"first_of_two_keys", "[Meter]\r\nSize=1\r\nSize=2\r\n", "Meter", "Size", std::nullopt,
         "1", {}},
        {"comment_is_no_key", "[Meter]\r\n;Size=1\r\n", "Meter", "Size", std::nullopt, "", {}},
        {"missing_file", std::nullopt, "Meter", "Size", std::nullopt, "", {}},
        {"missing_section", kTwoSections, "Nothing", "Size", std::nullopt, "", {}},
        {"missing_key", kTwoSections, "Meter", "Nothing", std::nullopt, "", {}},
        {"replace_in_place", kTwoSections, "Meter", "Color", std::string("65280"), "65280",
         {"[Meter]", "Color=65280", "Size=120", "[Other]", "Key=x"}},
        {"replace_other_case", kTwoSections, "METER", "color", std::string("1"), "1",
         {"[Meter]", "Color=1", "Size=120", "[Other]", "Key=x"}},
        {"append_to_its_section", kTwoSections, "Meter", "Top", std::string(" 300"), "300",
         {"[Meter]", "Color=255", "Size=120", "Top=300", "[Other]", "Key=x"}},
        {"append_to_last_section", kTwoSections, "Other", "More", std::string("y"), "y",
         {"[Meter]", "Color=255", "Size=120", "[Other]", "Key=x", "More=y"}},
        {"create_section", kTwoSections, "New", "A", std::string("1"), "1",
         {"[Meter]", "Color=255", "Size=120", "[Other]", "Key=x", "[New]", "A=1"}},
        {"create_file", std::nullopt, "Meter", "Size", std::string("120"), "120",
         {"[Meter]", "Size=120"}},
        {"write_empty_value", kTwoSections, "Meter", "Size", std::string(""), "",
         {"[Meter]", "Color=255", "Size=", "[Other]", "Key=x"}},
    }),
    [](const auto& info) { return platform_test::TestName(info.param.name); });

TEST(Profile, SuccessiveWritesKeepEachOther) {
  TempFolder folder;
  const std::string path = folder.In("settings.ini");
  const struct {
    const char *key, *value;
  } writes[] = {{"Color", "255"}, {"Size", "120"}, {"Color", "16711680"}, {"Top", "-40"}};
  // Color is written twice: the second value must replace the first in place, ahead of Size, and
  // not add a second line.
  for (const auto& w : writes) ASSERT_TRUE(platform::WriteProfileString(path, "Meter", w.key, w.value));
  EXPECT_EQ(platform::ReadProfileString(path, "Meter", "Color"), "16711680");
  EXPECT_EQ(platform::ReadProfileString(path, "Meter", "Size"), "120");
  EXPECT_EQ(platform::ReadProfileString(path, "Meter", "Top"), "-40");
  EXPECT_EQ(LayoutOf(ReadWholeFile(path)),
            (std::vector<std::string>{"[Meter]", "Color=16711680", "Size=120", "Top=-40"}));
}

// The write must fail without creating the folder on the way, so the temporary folder stays empty.
TEST(Profile, WriteIntoAMissingFolderFails) {
  TempFolder folder;
  const std::string path = folder.In("missing") + "/settings.ini";
  EXPECT_FALSE(platform::WriteProfileString(path, "Meter", "Size", "1"));
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
