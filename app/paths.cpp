#include "app/paths.h"

#include <filesystem>
#include <system_error>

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
  if (facts.exists(user)) return user;
  return facts.writable(beside) ? beside : user;
}

namespace {

std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

void CopyFile(const std::string& from, const std::string& to) {
  std::error_code ignored;  // a failed copy leaves a fresh start, nothing worse
  std::filesystem::copy_file(Utf8Path(from), Utf8Path(to), ignored);
}

}  // namespace

std::string ChooseIniPath(const std::string& programFolder) {
  SettingsLocation location;
  location.besideProgram = platform::JoinPath(programFolder, kSettingsFileName);
  const std::string userFolder = platform::UserSettingsFolder(kAppFolderName);
  if (!userFolder.empty())
    location.userFolder = platform::JoinPath(userFolder, kSettingsFileName);
  const FileFacts facts{platform::PathExists, platform::CanWriteFile};
  const std::string chosen = ChooseIniPath(location, facts);
  if (chosen == location.userFolder) {
    platform::MakeFolders(userFolder);
    if (!platform::PathExists(chosen) && platform::PathExists(location.besideProgram))
      CopyFile(location.besideProgram, chosen);
  }
  return chosen;
}

}  // namespace tavik
