#include <gtest/gtest.h>

#include "app/constants.h"
#include "app/main_module.h"
#include "app/paths.h"
#include "app/settings.h"
#include "fixture.h"
#include "platform/program.h"

namespace tavik {
namespace {

class StartUp : public testing::HeadlessTest {};

TEST_F(StartUp, ASecondCopyShowsTheNoticeAndTouchesNothing) {
  platform::headless::SetOtherInstanceRunning(true);
  AppState app;
  int exitCode = -1;
  EXPECT_EQ(StartMeter(app, exitCode), nullptr);
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
  EXPECT_EQ(platform::headless::MessageBoxes()[0],
            std::make_pair(std::string("既に起動しています。"), std::string("Vantel メモリメーター")));
  EXPECT_TRUE(platform::headless::Windows().empty());
  EXPECT_FALSE(platform::PathExists(PathIn("tavik.ini")));
}

TEST_F(StartUp, PathsBesideTheProgramAndTheCleanerLookedForOnce) {
  platform::headless::SetOtherInstanceRunning(false);
  AppState app;
  int exitCode = -1;
  auto form = StartMeter(app, exitCode);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(app.IniPath, PathIn("tavik.ini"));
  EXPECT_EQ(app.MemClnPath, PathIn("sorbela.dll"));
  EXPECT_FALSE(app.MemClnExists);
  EXPECT_TRUE(platform::headless::MessageBoxes().empty());
  EXPECT_TRUE(form->gauge().window().Visible());
  // Put there later, the cleaner is not noticed during this run.
  WriteFile(PathIn("sorbela.dll"), "x");
  EXPECT_FALSE(app.MemClnExists);
}

TEST_F(StartUp, TheCleanerBesideTheProgramIsFound) {
  WriteFile(PathIn("sorbela.dll"), "x");
  platform::headless::SetOtherInstanceRunning(false);
  AppState app;
  int exitCode = -1;
  auto form = StartMeter(app, exitCode);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(app.MemClnExists);
}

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
  platform::headless::SetOtherInstanceRunning(false);
  AppState app;
  int exitCode = -1;
  auto form = StartMeter(app, exitCode);
  ASSERT_NE(form, nullptr);
  form->gauge().window().Move(500, 300);
  EXPECT_THROW(platform::headless::RequestClose(form->gauge().window()), testing::ProgramEnded);
  const std::string text = ReadFile(PathIn("tavik.ini"));
  std::string expected = "[Setting]\n";
  for (const auto& [key, value] : SettingsLines(app.settings, 300, 500))
    expected += key + "=" + value + "\n";
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("Top= 300\nLeft= 500\n"), std::string::npos);
  EXPECT_NE(text.find("MemClnSZ=16\n"), std::string::npos);  // the 128 MiB machine's slot
}

TEST_F(StartUp, BadValuesInEveryKeyStillStartAndWriteAWellFormedFile) {
  const std::string junk[] = {"garbage", "\"\"", "  \"x\"  ", std::string(5000, 'z'),
                              "\xff\xfe\x80\x81", "-2147483649", "99999999999999999999"};
  for (const auto& value : junk) {
    std::string file = "[Setting]\n";
    for (const auto& key : kLoadOrder) file += key + "=" + value + "\n";
    WriteFile(PathIn("tavik.ini"), file);
    platform::headless::SetOtherInstanceRunning(false);
    AppState app;
    int exitCode = -1;
    auto form = StartMeter(app, exitCode);
    ASSERT_NE(form, nullptr) << value;
    EXPECT_THROW(platform::headless::RequestClose(form->gauge().window()), testing::ProgramEnded);
    const Settings back =
        LoadSettingsFrom(PathIn("tavik.ini"), platform::GetScreenInfo(),
                         platform::VirtualScreen(), app.MemClnSZList[0]);
    EXPECT_EQ(SettingsLines(back, 0, 0), SettingsLines(app.settings, 0, 0)) << value;
    EXPECT_GE(app.settings.Size, 30);
    EXPECT_EQ(app.settings.IntTim, 1000);
  }
}

}  // namespace
}  // namespace tavik
