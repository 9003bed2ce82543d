// Where the meter's files are: the settings file and the cleaner beside the program.
#pragma once
#include <functional>
#include <string>

namespace tavik {

// True when the file can be opened for reading; "" and folders give false.
bool FileExists(std::string path);

struct SettingsLocation {
  std::string besideProgram;  // the program folder's tavik.ini
  std::string userFolder;     // the user's settings folder's tavik.ini ("" if none)
};

struct FileFacts {
  std::function<bool(const std::string&)> exists;
  std::function<bool(const std::string&)> writable;
};

// The file beside the program, unless that folder cannot take it: then the same file in the
// user's settings folder, which is also read at later starts while none stands beside the
// program.
std::string ChooseIniPath(const SettingsLocation& location, const FileFacts& facts);

// The same with the real file system, writable meaning platform::CanWriteFile, the rule every
// save follows too. Copies a read-only file from beside the program into the user's folder
// the first time, so its settings carry over; the copy can be written.
std::string ChooseIniPath(const std::string& programFolder);

}  // namespace tavik
