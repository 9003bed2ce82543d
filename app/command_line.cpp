/*
 * Scans the arguments once, noting known options in two flags, and chooses the answer after the
 * loop; nothing is printed here, the caller gets the text, stream and exit code.
 */
#include "app/command_line.h"

#include "app/constants.h"

namespace tavik {

std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string>& arguments) {
  bool help = false, version = false;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else {
      // Returning from inside the loop drops a --help already noted.
      return CommandLineAnswer{"tavik: unknown option '" + argument +
                                   "' (tavik --help lists the options)\n",
                               true, 2};
    }
  }
  if (help)
    return CommandLineAnswer{
        "Usage: tavik [--help | --version]: shows the round memory meter on the desktop\n",
        false, 0};
  if (version) return CommandLineAnswer{std::string("tavik ") + kVersion + "\n", false, 0};
  // An empty list sets neither flag and ends here.
  return std::nullopt;
}

}  // namespace tavik
