// The program as a whole: where it lives, the single-instance test, the one message box.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The program file's folder, UTF-8, with a trailing separator only at a root ("C:\", "/").
std::string ProgramFolder();

// '\\' on Windows, '/' elsewhere.
char PathSeparator();

// The file name of a program delivered on Windows as `windowsFileName`: the same on Windows
// and in the headless build that stands in for it; on a Linux desktop, where programs carry
// no extension, the name without it ("sorbela.dll" is "sorbela").
std::string ProgramFileName(const std::string& windowsFileName);

// Joins a folder and a file name with exactly one separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);

// "" when the window system the program's windows need answers (it is connected to then);
// else one line, without its end, saying what the program needs, for its standard error.
std::string WindowSystemMissing();

// True where a program answers options on its command line as the system's programs do
// (--help, --version on a Linux desktop); a Windows program takes none.
bool AnswersCommandLine();

// True when another copy of the program holding the same name runs in this session: for the
// same user (on a Linux desktop also on the same display). The first caller keeps its claim
// on the name until it ends.
bool PreviousInstanceRunning(const std::string& instanceName);

// Information message box with one OK button; returns when it is closed.
void ShowInformation(const std::string& text, const std::string& title);

// Ends the process at once: no close event of any window runs.
[[noreturn]] void EndProgram(int exitCode);

// True when the file can be opened for sequential reading (a folder gives false).
bool CanOpenForReading(const std::string& path);

// True when a file at the path exists (any kind of file).
bool PathExists(const std::string& path);

// True when a settings save could write the file at the path: it exists, is not read-only
// (no owner-write bit, or the read-only attribute: for root as well) and opens for writing,
// or it is missing and its folder accepts a new file. Where a save replaces the file through
// a new one beside it (the native backend), its folder must accept a new file in either
// case. The start-up choice of the settings file and every save ask this one question.
// Nothing is changed.
bool CanWriteFile(const std::string& path);

// True when another program holds the file open so that this one can neither read nor write
// it (on Windows a sharing or lock violation: a scan, a sync client); a state that passes.
// POSIX systems lock no file against opening: false there.
bool FileBusy(const std::string& path);

// When the file was last written, as a count that grows with time, comparable between the
// files of one system; none when no file is there. Asked without opening the file.
std::optional<std::int64_t> LastWriteTime(const std::string& path);

// Copies a file to a path where none stands yet; the copy can be written whatever the
// original's mode or read-only attribute. False when no writable copy was made.
bool CopyFileWritable(const std::string& from, const std::string& to);

// Creates the folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// The user's own settings folder for this program (%APPDATA%\<app> on Windows,
// $XDG_CONFIG_HOME/<app> or ~/.config/<app> elsewhere); empty when the system names none.
std::string UserSettingsFolder(const std::string& appName);

// The command line less the program's own path and the blanks after it, UTF-8.
// argc/argv are those of main(); Windows reads the process's own command line instead.
std::string ArgumentText(int argc, char** argv);

}  // namespace platform
