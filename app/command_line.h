// What the meter answers on its command line where the system's programs take options (the
// Linux desktop): --help and --version; the Windows meter takes none.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tavik {

struct CommandLineAnswer {
  std::string text;  // one line, with its line end
  bool toError;      // for the standard error rather than the output
  int exitCode;
};

// The answer to the arguments after the program's name, or none when the meter is to start.
// An argument it does not know is named on the standard error with exit code 2, before any
// --help or --version beside it is answered; --help goes before --version.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments);

}  // namespace tavik
