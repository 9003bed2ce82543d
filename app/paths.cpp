/*
 * Decides which settings file the program uses. The rule itself learns about files through
 * FileFacts alone; the overload taking a folder supplies the real file system and prepares the
 * user's folder when that is chosen.
 */
#include "app/paths.h"

#include "app/constants.h"
#include "platform/program.h"

namespace tavik {

bool FileExists(std::string path) {
  if (path.empty()) return false;
  if (path.back() == platform::PathSeparator()) path.pop_back();
  return platform::CanOpenForReading(path);
}

std::string ChooseIniPath(const SettingsLocation& location, const FileFacts& facts) {
  const std::string& beside = location.besideProgram;
  const std::string& user = location.userFolder;
  if (user.empty()) return beside;
  if (facts.exists(beside)) return facts.writable(beside) ? beside : user;
  // A user file from an earlier start wins here even if the program's folder could now be written.
  if (facts.exists(user)) return user;
  return facts.writable(beside) ? beside : user;
}

std::string ChooseIniPath(const std::string& programFolder) {
  SettingsLocation location;
  location.besideProgram = platform::JoinPath(programFolder, kSettingsFileName);
  const std::string userFolder = platform::UserSettingsFolder(kAppFolderName);
  if (!userFolder.empty())
    location.userFolder = platform::JoinPath(userFolder, kSettingsFileName);
  const FileFacts facts{platform::PathExists, platform::CanWriteFile};
  const std::string chosen = ChooseIniPath(location, facts);
  // Without a user folder the rule returns the path beside the program, so no folder is made then.
  if (chosen == location.userFolder) {
    platform::MakeFolders(userFolder);
    if (!platform::PathExists(chosen) && platform::PathExists(location.besideProgram))
      platform::CopyFileWritable(location.besideProgram, chosen);  // failing: a fresh start
  }
  return chosen;
}

}  // namespace tavik
