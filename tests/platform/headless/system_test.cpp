// What tests script about the system, and what Reset brings back.
#include <stdexcept>
#include <string>

#include "headless_fixture.h"
#include "platform/memory.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/window.h"

namespace {

namespace headless = platform::headless;

// Scripts the answers the platform layer gives about the screen, memory, program folder and other
// instances, and checks that they come back through the ordinary platform calls. Message boxes and
// drawing are recorded instead, and ending the program can be diverted to a handler. The scripts
// and records are global, so tests rely on the fixture's reset, and some call it themselves to
// check what it restores.
class SystemTest : public platform_test::HeadlessTest {};

TEST_F(SystemTest, ScreenIsScripted) {
  // Nothing is scripted yet, so these are the values a reset leaves behind.
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  EXPECT_EQ(screen.widthPixels, 1024);
  EXPECT_EQ(screen.heightPixels, 768);
  EXPECT_EQ(screen.twipsPerPixelX, 15);
  EXPECT_EQ(screen.twipsPerPixelY, 15);
  headless::SetScreen({1920, 1080, 12, 12});
  EXPECT_EQ(platform::GetScreenInfo().widthPixels, 1920);
  EXPECT_EQ(platform::GetScreenInfo().twipsPerPixelY, 12);
}

TEST_F(SystemTest, MemoryStatusIsScriptedOrReal) {
  headless::SetMemoryStatus(platform::MemoryStatus{100, 40, 250});
  const auto scripted = platform::GetMemoryStatus();
  EXPECT_EQ(scripted.totalPhys, 100u);
  EXPECT_EQ(scripted.availPhys, 40u);
  EXPECT_EQ(scripted.availCommit, 250u);
  // An empty optional removes the script, and the figures come from the host again.
  headless::SetMemoryStatus(std::nullopt);
  const auto real = platform::GetMemoryStatus();
  EXPECT_GT(real.totalPhys, 100u);
  EXPECT_GE(real.availCommit, real.availPhys);  // free swap comes on top
}

TEST_F(SystemTest, ProgramFolderIsScriptedOrReal) {
  // Taken before anything is scripted, to compare with after the reset. It is the host's own
  // folder, so only its leading slash can be checked.
  const std::string real = platform::ProgramFolder();
  EXPECT_EQ(real.front(), '/');
  headless::SetProgramFolder("/opt/メーター");
  EXPECT_EQ(platform::ProgramFolder(), "/opt/メーター");
  headless::Reset();
  EXPECT_EQ(platform::ProgramFolder(), real);
}

TEST_F(SystemTest, OtherInstanceIsScripted) {
  headless::SetOtherInstanceRunning(true);
  EXPECT_TRUE(platform::PreviousInstanceRunning("any"));
  headless::SetOtherInstanceRunning(false);
  EXPECT_FALSE(platform::PreviousInstanceRunning("any"));
}

TEST_F(SystemTest, MessageBoxesAreRecorded) {
  platform::ShowInformation("既に起動しています", "タイトル");
  platform::ShowInformation("second", "t");
  ASSERT_EQ(headless::MessageBoxes().size(), 2u);
  EXPECT_EQ(headless::MessageBoxes()[0], std::make_pair(std::string("既に起動しています"),
                                                        std::string("タイトル")));
  headless::Reset();
  EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(SystemTest, EndProgramGoesToTheHandler) {
  // A type local to this test, so the catch below cannot take some other exception for the end of
  // the program.
  struct Ended {
    int code;
  };
  // Throwing is how control gets out of EndProgram without ending the test process. If the handler
  // were not called or the call came back, FAIL would report it.
  headless::SetEndProgramHandler([](int code) { throw Ended{code}; });
  try {
    platform::EndProgram(5);
    FAIL() << "EndProgram returned";
  } catch (const Ended& ended) {
    EXPECT_EQ(ended.code, 5);
  }
}

TEST_F(SystemTest, EndProgramWithoutHandlerEndsTheProcess) {
  // The call runs in a child process, because without a handler it really exits. The test process
  // goes on and checks the child's exit code.
  EXPECT_EXIT(platform::EndProgram(3), ::testing::ExitedWithCode(3), "");
}

// The program name in argv[0] is left out and the rest is joined with single spaces. Quoting is
// not restored: "a b" and "c" give the same text as three separate words would.
TEST_F(SystemTest, ArgumentTextJoinsTheArguments) {
  const struct {
    std::vector<std::string> argv;
    std::string expected;
  } rows[] = {
      {{"/bin/sorbela.dll"}, ""},
      {{"/bin/sorbela.dll", "-g", "32"}, "-g 32"},
      {{"prog", "-g32"}, "-g32"},
      {{"prog", "a b", "c"}, "a b c"},
  };
  for (const auto& row : rows) {
    std::vector<char*> argv;
    // Points into the strings of the row, which outlive the call. The cast is needed because argv
    // in the style of main has no const.
    for (const auto& arg : row.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    // The closing null that main's argv also has. It is not part of the count passed below.
    argv.push_back(nullptr);
    EXPECT_EQ(platform::ArgumentText(static_cast<int>(row.argv.size()), argv.data()),
              row.expected);
  }
}

TEST_F(SystemTest, ResetClearsHistoriesOfLiveWindows) {
  platform::Window window({"w", false, false});
  window.surface().SetPixel(1, 1, 0);
  // Makes sure there is something to clear, or the check after the reset would prove nothing.
  ASSERT_EQ(headless::History(window).size(), 1u);
  headless::Reset();
  EXPECT_TRUE(headless::History(window).empty());
}

}  // namespace
