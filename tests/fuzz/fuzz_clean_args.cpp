// The cleaner's command line: arguments joined as the program sees them, then the size after
// "-g", then the block it names. Any text gives a size or none, never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cleaner/cleaner.h"
#include "platform/convert.h"
#include "platform/program.h"

namespace {

void Check(bool condition, const char* what, const std::string& text) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_clean_args: %s (argument text \"%s\")\n", what, text.c_str());
  std::abort();
}

void CheckArgumentText(const std::string& text) {
  const auto size = sorbela::ParseCleanSize(text);
  const bool dashG = text.size() >= 2 && text[0] == '-' && text[1] == 'g';
  if (!dashG) {
    Check(!size, "a size without a leading -g", text);
    return;
  }
  // The rest is read with the settings file's 32-bit rule, no other way.
  Check(size == platform::ToInt32(text.substr(2)), "the size is not the rest as a number", text);
  if (!size) return;
  const std::uint64_t bytes = platform::CleanBytes(*size);
  if (*size < 0) Check(bytes == 0, "a negative size named a block", text);
  else if (*size == 0) Check(bytes == 32ull << 20, "size 0 is not 32 MiB", text);
  else Check(bytes == static_cast<std::uint64_t>(*size) << 20, "the block is not size MiB", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckArgumentText(text);

  // The input split at NUL bytes into argv, as the program receives it.
  std::vector<std::string> arguments{"sorbela.dll"};
  std::string current;
  for (char c : text) {
    if (c == '\0') {
      arguments.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  arguments.push_back(current);
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string joined =
      platform::ArgumentText(static_cast<int>(arguments.size()), argv.data());
  std::string expected;
  for (std::size_t i = 1; i < arguments.size(); ++i)
    expected += (i > 1 ? " " : "") + arguments[i];
  Check(joined == expected, "the arguments are not joined by single blanks", joined);
  CheckArgumentText(joined);

  // The usual spelling "-g <n>" with the input's number.
  CheckArgumentText("-g " + std::to_string(static_cast<std::int64_t>(size) * 977 - 40000));
  return 0;
}
