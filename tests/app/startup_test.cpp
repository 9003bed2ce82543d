/*
 * Runs the program's start and end on the headless platform and checks what they leave behind:
 * message boxes, windows, the state in app_ and the ini file. A start-up test arranges the
 * surroundings first, such as another running copy, failing window creation or ini text, because
 * the start acts on them; then it calls StartMeter directly to see a refusal, or Start to get a
 * running meter_. The end of the program arrives as a ProgramEnded exception, after which the
 * saved file can be read. Two small tests cover the path functions alone.
 */
#include <gtest/gtest.h>

#include "app/constants.h"
#include "app/paths.h"
#include "app/settings.h"
#include "meter/main_module.h"
#include "meter_fixture.h"
#include "platform/program.h"

namespace tavik {
namespace {

class StartUp : public testing::MeterTest {};

TEST_F(StartUp, ASecondCopyShowsTheNoticeAndTouchesNothing) {
  platform::headless::SetOtherInstanceRunning(true);
  // Begins at -1, so the 0 expected below can only have come from StartMeter.
  int exitCode = -1;
  EXPECT_EQ(StartMeter(app_, exitCode), nullptr);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(platform::headless::MessageBoxes()[0],
            std::make_pair(std::string("既に起動しています。"), std::string("Vantel メモリメーター")));
  EXPECT_TRUE(platform::headless::Windows().empty());
  EXPECT_FALSE(platform::PathExists(PathIn("tavik.ini")));
  EXPECT_FALSE(platform::headless::RequestEnd());  // nothing of it to close: the system ends it
}

// The program ends at once, not sitting in its event loop without a window, holding the
// single-instance name; nothing is written.
TEST_F(StartUp, AGaugeWindowThatCannotBeMadeEndsTheProgram) {
  WriteFile(PathIn("tavik.ini"), "[Setting]\nSize=120\n");
  platform::headless::SetWindowCreationFails(true);
  // Begins at 0, so a non-zero value shows that StartMeter itself reported the failure.
  int exitCode = 0;
  EXPECT_EQ(StartMeter(app_, exitCode), nullptr);
  EXPECT_NE(exitCode, 0);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
  EXPECT_EQ(ReadFile(PathIn("tavik.ini")), "[Setting]\nSize=120\n");
  for (platform::Window* window : platform::headless::Windows()) EXPECT_FALSE(window->Visible());

  // Windows made once the system gives them again are real.
  platform::headless::SetWindowCreationFails(false);
  Start();
  EXPECT_TRUE(meter_->gauge().window().Created());
  EXPECT_TRUE(meter_->gauge().window().Visible());
}

TEST_F(StartUp, PathsBesideTheProgramAndTheCleanerLookedForOnce) {
  Start();
  EXPECT_EQ(app_.IniPath, PathIn("tavik.ini"));
  EXPECT_EQ(app_.MemClnPath, PathIn("sorbela.dll"));
  EXPECT_FALSE(app_.MemClnExists);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
  EXPECT_TRUE(meter_->gauge().window().Visible());
  // Put there later, the cleaner is not noticed during this run.
  WriteFile(PathIn("sorbela.dll"), "x");
  EXPECT_FALSE(app_.MemClnExists);
}

TEST_F(StartUp, TheCleanerBesideTheProgramIsFound) {
  // The file has to be there before Start, which is when MemClnExists is decided.
  WriteFile(PathIn("sorbela.dll"), "x");
  Start();
  EXPECT_TRUE(app_.MemClnExists);
}

// On Linux a plain open for reading also succeeds on a folder, so opening alone does not tell a
// folder from a file. /proc/self/exe is the running test binary.
TEST(FileExists, OnlyFilesThatOpenForReading) {
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("/nonexistent/sorbela.dll"));
  EXPECT_FALSE(FileExists("/tmp"));  // a folder
  EXPECT_FALSE(FileExists("/tmp/"));
  EXPECT_TRUE(FileExists("/proc/self/exe"));
}

TEST(JoinPath, NoDoubledSeparatorAtTheRoot) {
  EXPECT_EQ(platform::JoinPath("/", "tavik.ini"), "/tavik.ini");
  EXPECT_EQ(platform::JoinPath("/opt/tools", "sorbela.dll"), "/opt/tools/sorbela.dll");
}

TEST_F(StartUp, ClosingTheGaugeWritesEveryKeyEvenWhenNothingChanged) {
  SetUsage(50, 128 * testing::kMiB);
  Start();
  // Move takes left then top, SettingsLines top then left: hence 300, 500 in the call below.
  meter_->gauge().window().Move(500, 300);
  EXPECT_THROW(platform::headless::RequestClose(meter_->gauge().window()), testing::ProgramEnded);
  const std::string text = ReadFile(PathIn("tavik.ini"));
  std::string expected = "[Setting]\n";
  for (const auto& [key, value] : SettingsLines(app_.settings, 300, 500))
    expected += key + "=" + value + "\n";
  EXPECT_EQ(text, expected);
  // The expected text comes from SettingsLines itself, so these literals check the format
  // independently; the space after "=" is part of the value.
  EXPECT_NE(text.find("Top= 300\nLeft= 500\n"), std::string::npos);
  EXPECT_NE(text.find("MemClnSZ=16\n"), std::string::npos);  // the 128 MiB machine's slot
}

TEST_F(StartUp, TheSystemsRequestToEndSavesAsTheGaugesCloseDoes) {
  SetUsage(50, 128 * testing::kMiB);
  // Before the gauge stands there is nothing to save: the system's default ends the process.
  EXPECT_FALSE(platform::headless::RequestEnd());
  Start();
  meter_->gauge().window().Move(420, 210);
  EXPECT_THROW(platform::headless::RequestEnd(), testing::ProgramEnded);
  const std::string text = ReadFile(PathIn("tavik.ini"));
  std::string expected = "[Setting]\n";
  for (const auto& [key, value] : SettingsLines(app_.settings, 210, 420))
    expected += key + "=" + value + "\n";
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("Top= 210\nLeft= 420\n"), std::string::npos);
}

TEST_F(StartUp, BadValuesInEveryKeyStillStartAndWriteAWellFormedFile) {
  // Plain text, empty and padded quotes, a very long value, bytes that are not UTF-8, one below
  // the 32-bit minimum, and a number too large for 64 bits.
  const std::string junk[] = {"garbage", "\"\"", "  \"x\"  ", std::string(5000, 'z'),
                              "\xff\xfe\x80\x81", "-2147483649", "99999999999999999999"};
  for (const auto& value : junk) {
    std::string file = "[Setting]\n";
    for (const auto& key : kLoadOrder) file += key + "=" + value + "\n";
    WriteFile(PathIn("tavik.ini"), file);
    // The old meter goes before the state it was started with is replaced.
    meter_.reset();
    app_ = AppState{};
    Start();
    EXPECT_THROW(platform::headless::RequestClose(meter_->gauge().window()),
                 testing::ProgramEnded);
    const Settings back = LoadSettingsFrom(PathIn("tavik.ini"), platform::GetScreenInfo(),
                                           platform::VirtualScreen(), app_.MemClnSZList[0]);
    // Loading the saved file must give the same settings again. Passing 0, 0 on both sides keeps
    // the window position out of the comparison.
    EXPECT_EQ(SettingsLines(back, 0, 0), SettingsLines(app_.settings, 0, 0)) << value;
    EXPECT_GE(app_.settings.Size, 30);
    EXPECT_EQ(app_.settings.IntTim, 1000);
  }
}

}  // namespace
}  // namespace tavik
