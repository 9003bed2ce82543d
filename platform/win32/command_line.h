// Reading and building command lines by the rules the system's argument parser
// (CommandLineToArgvW) applies.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace platform::win32 {

// The command line less the program's path (quoted: up to the closing quote; unquoted: up
// to the first blank or tab) and the blanks and tabs after it.
std::wstring ArgumentsAfterProgram(std::wstring_view commandLine);

// One argument as it must be written so that the parser gives it back unchanged.
std::wstring QuoteArgument(std::wstring_view argument);

// The program's path in quotes (a path cannot hold one), then each argument quoted.
std::wstring BuildCommandLine(std::wstring_view program, const std::vector<std::wstring>& args);

}  // namespace platform::win32
