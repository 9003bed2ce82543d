#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(CommandLine, HelpAndVersionAnswerInOneLineUnknownOptionsWithCode2) {
  const struct {
    std::vector<std::string> arguments;
    bool starts;
    std::string text;
    bool toError;
    int exitCode;
  } cases[] = {
      {{}, true, "", false, 0},
      {{"--version"}, false, "tavik 1.25\n", false, 0},
      {{"--help"}, false,
       "Usage: tavik [--help | --version]: shows the round memory meter on the desktop\n",
       false, 0},
      {{"-h"}, false,
       "Usage: tavik [--help | --version]: shows the round memory meter on the desktop\n",
       false, 0},
      {{"--version", "--help"}, false,
       "Usage: tavik [--help | --version]: shows the round memory meter on the desktop\n",
       false, 0},
      {{"--verbose"}, false, "tavik: unknown option '--verbose' (tavik --help lists the options)\n",
       true, 2},
      {{"--help", "-x"}, false, "tavik: unknown option '-x' (tavik --help lists the options)\n",
       true, 2},
      {{"file.ini"}, false, "tavik: unknown option 'file.ini' (tavik --help lists the options)\n",
       true, 2},
      {{"--Version"}, false,
       "tavik: unknown option '--Version' (tavik --help lists the options)\n", true, 2},
  };
  for (const auto& c : cases) {
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments[0];
    const auto answer = AnswerCommandLine(c.arguments);
    ASSERT_EQ(!answer, c.starts) << shown;
    if (!answer) continue;
    EXPECT_EQ(answer->text, c.text) << shown;
    EXPECT_EQ(answer->toError, c.toError) << shown;
    EXPECT_EQ(answer->exitCode, c.exitCode) << shown;
    EXPECT_EQ(answer->text.find('\n'), answer->text.size() - 1) << "one line: " << shown;
  }
}

}  // namespace
}  // namespace tavik
