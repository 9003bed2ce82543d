#include "app/paths.h"

#include <chrono>
#include <thread>

#include "app/constants.h"
#include "platform/program.h"

namespace tavik {

bool FileExists(std::string path) {
  if (path.empty()) return false;
  if (path.back() == platform::PathSeparator()) path.pop_back();
  return platform::CanOpenForReading(path);
}

Waiting SystemWaiting() {
  return Waiting{[] {
                   return static_cast<std::int64_t>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count());
                 },
                 [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }};
}

bool WaitWhileBusy(const std::function<bool()>& busy, const Waiting& waiting) {
  if (!busy()) return true;
  const std::int64_t start = waiting.nowMs();
  for (;;) {
    if (waiting.nowMs() - start >= kBusyWaitMs) return false;
    waiting.sleep(kBusyRetryMs);
    if (!busy()) return true;
  }
}

std::string ChooseIniPath(const SettingsLocation& location, const FileFacts& facts) {
  const std::string& beside = location.besideProgram;
  const std::string& user = location.userFolder;
  // Root may write anywhere: whether it can is no guide there.
  if (location.installed) return user;
  const bool besideExists = facts.exists(beside);
  // Unread, its settings would be the defaults: a save must not put them over the file.
  if (besideExists && !WaitWhileBusy([&] { return facts.busy(beside); }, facts.waiting))
    return user;
  if (user.empty()) return beside;
  if (besideExists) {
    if (!facts.writable(beside)) return user;
    // A run that found the file beside the program held saved into the user's folder.
    const auto userWritten = facts.exists(user) ? facts.writtenAt(user) : std::nullopt;
    const auto besideWritten = facts.writtenAt(beside);
    return userWritten && besideWritten && *userWritten > *besideWritten ? user : beside;
  }
  if (facts.exists(user)) return user;
  return facts.writable(beside) ? beside : user;
}

std::string ChooseIniPath(const std::string& programFolder) {
  SettingsLocation location;
  location.besideProgram = platform::JoinPath(programFolder, kSettingsFileName);
  const std::string userFolder = platform::UserSettingsFolder(kAppFolderName);
  if (!userFolder.empty())
    location.userFolder = platform::JoinPath(userFolder, kSettingsFileName);
  location.installed =
      platform::PathExists(platform::JoinPath(programFolder, kInstalledMarkerName));
  const FileFacts facts{platform::PathExists, platform::CanWriteFile, platform::FileBusy,
                        platform::LastWriteTime, SystemWaiting()};
  const std::string chosen = ChooseIniPath(location, facts);
  if (!chosen.empty() && chosen == location.userFolder) {
    platform::MakeFolders(userFolder);
    // While another program holds the file the copy fails: the run starts fresh.
    if (!location.installed && !platform::PathExists(chosen) &&
        platform::PathExists(location.besideProgram))
      platform::CopyFileWritable(location.besideProgram, chosen);  // failing: a fresh start
  }
  return chosen;
}

}  // namespace tavik
