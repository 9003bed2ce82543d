#include "meter/main_module.h"

#include <cstdio>
#include <vector>

#include "app/command_line.h"
#include "app/constants.h"
#include "app/paths.h"
#include "platform/events.h"
#include "platform/program.h"

namespace tavik {

std::unique_ptr<Meter> StartMeter(AppState& app, int& exitCode) {
  exitCode = 0;
  // Before the single instance: the lock is one per display.
  if (const std::string missing = platform::WindowSystemMissing(); !missing.empty()) {
    std::fprintf(stderr, "%s\n", missing.c_str());
    std::fflush(stderr);
    exitCode = 1;
    return nullptr;
  }
  if (platform::PreviousInstanceRunning(kInstanceName)) {
    platform::ShowInformation(kAlreadyRunningText, kProductTitle);
    return nullptr;
  }
  const std::string dir = platform::ProgramFolder();
  app.IniPath = ChooseIniPath(dir);
  app.MemClnPath = platform::JoinPath(dir, platform::ProgramFileName(kCleanerFileName));
  app.MemClnExists = FileExists(app.MemClnPath);

  auto meter = std::make_unique<Meter>(app);
  if (!meter->Load()) {
    exitCode = 1;
    return nullptr;
  }
  // The settings are saved; ending at once also closes every other window.
  meter->gauge().onUnloaded = [] { platform::EndProgram(0); };
  // A logout or a stop of the desktop's saves the settings as the gauge's close does.
  platform::CloseWindowsOnEndRequests();
  return meter;
}

int Main(int argc, char** argv) {
  if (platform::AnswersCommandLine()) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto answer = AnswerCommandLine(arguments)) {
      std::FILE* out = answer->toError ? stderr : stdout;
      std::fputs(answer->text.c_str(), out);
      std::fflush(out);
      return answer->exitCode;
    }
  }
  AppState app;
  int exitCode = 0;
  std::unique_ptr<Meter> meter = StartMeter(app, exitCode);
  if (!meter) return exitCode;
  return platform::RunEventLoop();
}

}  // namespace tavik
