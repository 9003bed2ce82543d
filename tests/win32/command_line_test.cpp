// Reading the arguments off a command line, and writing arguments the system's parser
// gives back intact.
#include <gtest/gtest.h>

#include "platform/program.h"
#include "platform/win32/command_line.h"
#include "support.h"

#include <shellapi.h>

namespace {

using platform::win32::ArgumentsAfterProgram;
using platform::win32::BuildCommandLine;
using platform::win32::QuoteArgument;

struct AfterProgramCase {
  const char* name;
  const wchar_t* line;
  const wchar_t* arguments;
};

// A program that opens with a quote ends at the next quote, or at the end of the line if none
// follows; otherwise it ends at the first blank or tab. Blanks after it are dropped, and what
// remains is kept as written, inner and trailing blanks and quotes included.
const AfterProgramCase kAfterProgramCases[] = {
    {"QuotedPathWithBlanks", LR"("C:\Program Files\tavik\sorbela.dll" -g 64)", L"-g 64"},
    {"QuotedPathAlone", LR"("C:\a b\x.exe")", L""},
    {"QuotedPathThenBlanksOnly", L"\"C:\\a b\\x.exe\"  \t ", L""},
    {"TextRightAfterTheClosingQuote", LR"("C:\x.exe"-g 5)", L"-g 5"},
    {"QuoteNeverClosed", LR"("C:\a b\x.exe -g 5)", L""},
    {"UnquotedPath", LR"(C:\tavik\sorbela.dll -g64)", L"-g64"},
    {"UnquotedPathEndsAtTab", L"C:\\x.exe\t\t -g 1", L"-g 1"},
    {"UnquotedPathAlone", L"sorbela.dll", L""},
    {"BlanksWithinAndAfterArgumentsKept", L"x.exe a  b ", L"a  b "},
    {"QuotedArgumentKeepsItsQuotes", LR"(x.exe "a b" c)", LR"("a b" c)"},
    {"EmptyLine", L"", L""},
};

class AfterProgram : public testing::TestWithParam<AfterProgramCase> {};

TEST_P(AfterProgram, DropsTheProgramAndTheBlanksAfterIt) {
  EXPECT_EQ(ArgumentsAfterProgram(GetParam().line), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, AfterProgram, testing::ValuesIn(kAfterProgramCases),
                         win32test::NameOf());

// No argv is passed in, so the text has to come from the process's own command line, which the
// test reads again through the system for comparison.
TEST(ArgumentText, IsThisProcessesLineWithoutItsProgram) {
  const std::string text = platform::ArgumentText(0, nullptr);
  EXPECT_EQ(text.find("win32_tests"), std::string::npos) << text;
  EXPECT_TRUE(text.empty() || (text.front() != ' ' && text.front() != '\t')) << text;
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
  ASSERT_NE(argv, nullptr);
  // Every argument the test runner gave appears, in order.
  std::size_t from = 0;
  // Starts at 1, since entry 0 is the program.
  for (int i = 1; i < count; ++i) {
    const std::string arg = platform::win32::Narrow(argv[i]);
    // Searches on from the end of the last match, so an argument given twice must also appear
    // twice.
    const std::size_t at = text.find(arg, from);
    EXPECT_NE(at, std::string::npos) << arg << " in " << text;
    if (at != std::string::npos) from = at + arg.size();
  }
  // The system returns the array and its strings as one block, so a single call frees them.
  LocalFree(argv);
}

struct QuoteCase {
  const char* name;
  const wchar_t* argument;
  const wchar_t* written;
};

// Backslashes matter only in front of a quote. In a\"b the one backslash is doubled and the quote
// gets its own, three in all; a trailing one is doubled lest it escape the closing quote.
const QuoteCase kQuoteCases[] = {
    {"PlainStaysBare", L"-g", L"-g"},
    {"NumberStaysBare", L"4096", L"4096"},
    {"EmptyIsQuoted", L"", LR"("")"},
    {"BlankIsQuoted", L"C:\\Program Files\\x", LR"("C:\Program Files\x")"},
    {"TabIsQuoted", L"a\tb", L"\"a\tb\""},
    {"QuoteIsEscaped", L"say \"hi\"", LR"("say \"hi\"")"},
    {"BackslashesBeforeAQuoteDoubled", L"a\\\"b", LR"("a\\\"b")"},
    {"TrailingBackslashDoubledBeforeTheClosingQuote", L"C:\\a b\\", LR"("C:\a b\\")"},
    {"InnerBackslashesUntouched", L"C:\\a\\b c\\d", LR"("C:\a\b c\d")"},
    {"BareBackslashesUntouched", L"C:\\a\\", L"C:\\a\\"},
    {"JapaneseWithBlank", L"ＭＳ ゴシック", L"\"ＭＳ ゴシック\""},
};

class Quote : public testing::TestWithParam<QuoteCase> {};

TEST_P(Quote, IsWrittenAsExpected) {
  EXPECT_EQ(QuoteArgument(GetParam().argument), GetParam().written);
}

TEST_P(Quote, ComesBackIntactFromTheSystemsParser) {
  const std::wstring program = L"C:\\Program Files\\tavik\\sorbela.dll";
  // The extra "next" shows where the tested argument ended: a lost empty argument or a wrongly
  // escaped quote would change the count or swallow it.
  const std::wstring line = BuildCommandLine(program, {GetParam().argument, L"next"});
  int count = 0;
  wchar_t** argv = CommandLineToArgvW(line.c_str(), &count);
  ASSERT_NE(argv, nullptr);
  // Must stop the test on failure, as the lines below read up to argv[2].
  ASSERT_EQ(count, 3) << line;
  EXPECT_EQ(std::wstring(argv[0]), program);
  EXPECT_EQ(std::wstring(argv[1]), GetParam().argument);
  EXPECT_EQ(std::wstring(argv[2]), L"next");
  LocalFree(argv);
}

INSTANTIATE_TEST_SUITE_P(CommandLine, Quote, testing::ValuesIn(kQuoteCases), win32test::NameOf());

}  // namespace
