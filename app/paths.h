// Where the meter's files are: the settings file and the cleaner beside the program.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tavik {

// True when the file can be opened for reading; "" and folders give false.
bool FileExists(std::string path);

struct SettingsLocation {
  std::string besideProgram;  // the program folder's tavik.ini
  std::string userFolder;     // the user's settings folder's tavik.ini ("" if none)
  bool installed = false;     // the program folder is an installation's (its marker stands)
};

// A file another program holds open is asked after again every kBusyRetryMs until kBusyWaitMs
// have passed since the first ask; then the meter gives up on it.
inline constexpr std::int64_t kBusyWaitMs = 2000;
inline constexpr int kBusyRetryMs = 100;

struct Waiting {
  std::function<std::int64_t()> nowMs;  // a steady clock
  std::function<void(int ms)> sleep;
};

// The steady clock and a sleep of this thread.
Waiting SystemWaiting();

// Asks `busy` until it says no or the time above is up; true when it said no.
bool WaitWhileBusy(const std::function<bool()>& busy, const Waiting& waiting);

struct FileFacts {
  std::function<bool(const std::string&)> exists;
  std::function<bool(const std::string&)> writable;
  std::function<bool(const std::string&)> busy = [](const std::string&) { return false; };
  std::function<std::optional<std::int64_t>(const std::string&)> writtenAt =
      [](const std::string&) { return std::optional<std::int64_t>(); };
  Waiting waiting;  // only used while a file is busy
};

// The file beside the program, unless that folder cannot take it: then the same file in the
// user's settings folder, which is also read at later starts while none stands beside the
// program. Where both stand and the one beside the program can be written, the one written
// last. A file beside the program that another program still holds once the wait is over is
// neither read nor written in this run: the user's folder's file is taken ("" when the
// system names no such folder, and nothing is saved). An installed program's folder is the
// system's, whoever runs it (root too): its settings are the user's folder's alone.
std::string ChooseIniPath(const SettingsLocation& location, const FileFacts& facts);

// The same with the real file system, writable meaning platform::CanWriteFile, the rule every
// save follows too. Copies a read-only file from beside the program into the user's folder
// the first time, so its settings carry over; the copy can be written. The program folder is
// an installation's where the installed marker stands in it: nothing there is read or copied.
std::string ChooseIniPath(const std::string& programFolder);

}  // namespace tavik
