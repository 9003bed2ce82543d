// Where the program lives, its single-instance claim, files and folders, its message box.
#include "platform/program.h"

#include <mutex>
#include <vector>

#include "platform/win32/command_line.h"
#include "platform/win32/handle.h"
#include "platform/win32/message_pump.h"
#include "platform/win32/path.h"
#include "platform/win32/system_dll.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"

#include <shlobj.h>

namespace platform {

using win32::Narrow;
using win32::Widen;

std::string ProgramFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A full buffer means the path was cut: try again with room for a long path.
    if (length < buffer.size()) {
      return Narrow(win32::ParentFolder(std::wstring_view(buffer.data(), length)));
    }
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 4);
  }
}

char PathSeparator() { return '\\'; }

std::string ProgramFileName(const std::string& windowsFileName) { return windowsFileName; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
  std::size_t folderEnd = folder.size();
  while (folderEnd > 0 && isSeparator(folder[folderEnd - 1])) --folderEnd;
  std::size_t nameStart = 0;
  while (nameStart < name.size() && isSeparator(name[nameStart])) ++nameStart;
  if (folder.empty()) return name;
  return folder.substr(0, folderEnd) + '\\' + name.substr(nameStart);
}

std::string WindowSystemMissing() { return {}; }

bool AnswersCommandLine() { return false; }

bool PreviousInstanceRunning(const std::string& instanceName) {
  // The first claim's handle stays open until the process ends; a later call, from this
  // copy or another, finds the name taken.
  static std::mutex guard;
  static std::vector<win32::UniqueHandle> claims;
  const std::wstring name = L"Local\\" + Widen(instanceName);
  win32::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
  const DWORD error = GetLastError();
  if (!mutex) return error == ERROR_ACCESS_DENIED;  // held by a copy under another account
  if (error == ERROR_ALREADY_EXISTS) return true;
  std::lock_guard<std::mutex> lock(guard);
  claims.push_back(std::move(mutex));
  return false;
}

void ShowInformation(const std::string& text, const std::string& title) {
  win32::SettlePending();  // the box's own loop does not
  MessageBoxW(nullptr, Widen(text).c_str(), Widen(title).c_str(), MB_OK | MB_ICONINFORMATION);
}

void EndProgram(int exitCode) { ExitProcess(static_cast<UINT>(exitCode)); }

bool CanOpenForReading(const std::string& path) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder does not open: it gives false, as it should.
  win32::UniqueHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                                       nullptr));
  return static_cast<bool>(file) && !win32::IsFolder(Widen(path));
}

bool PathExists(const std::string& path) {
  return !path.empty() && GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool CanWriteFile(const std::string& path) {
  if (path.empty()) return false;
  const std::wstring wide = Widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    // Checked, not left to the open: Wine run by root opens read-only files for writing.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
    // Opening for writing without truncating leaves the file as it was.
    win32::UniqueHandle file(CreateFileW(wide.c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
  }
  // A probe under the file's own name, gone again when its handle closes.
  win32::UniqueHandle probe(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                                        nullptr));
  return static_cast<bool>(probe);
}

bool FileBusy(const std::string& path) {
  const std::wstring wide = Widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  auto heldAgainst = [&](DWORD access) {
    win32::UniqueHandle file(CreateFileW(wide.c_str(), access,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    const DWORD error = GetLastError();
    return !file && (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION);
  };
  // A read-only file is never opened for writing, held or not.
  return heldAgainst(GENERIC_READ) ||
         (!(attributes & FILE_ATTRIBUTE_READONLY) && heldAgainst(GENERIC_WRITE));
}

std::optional<std::int64_t> LastWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (path.empty() ||
      !GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data))
    return std::nullopt;
  return static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
}

bool CopyFileWritable(const std::string& from, const std::string& to) {
  const std::wstring target = Widen(to);
  if (!CopyFileW(Widen(from).c_str(), target.c_str(), TRUE)) return false;
  // The system's copy keeps the read-only attribute.
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (!(attributes & FILE_ATTRIBUTE_READONLY)) return true;
  return SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != FALSE;
}

namespace {

bool MakeFoldersWide(const std::wstring& path) {
  if (win32::IsFolder(path)) return true;
  const std::size_t root = win32::RootLength(path);
  if (path.size() <= root) return false;  // a missing root cannot be made
  const std::wstring parent = win32::ParentFolder(path);
  if (!parent.empty() && parent != path && !MakeFoldersWide(parent)) return false;
  if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return false;
  return win32::IsFolder(path);
}

}  // namespace

bool MakeFolders(const std::string& path) {
  std::wstring wide = Widen(path);
  while (wide.size() > win32::RootLength(wide) && win32::IsSeparator(wide.back()))
    wide.pop_back();
  return !wide.empty() && MakeFoldersWide(wide);
}

namespace {

// The user's roaming application data folder as the system set it in the environment at
// logon; reading it keeps the shell's libraries out of the start. Empty unless a full path.
std::wstring RoamingFolderFromEnvironment() {
  std::wstring value(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableW(L"APPDATA", value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return {};
    if (length < value.size()) {
      value.resize(length);
      break;
    }
    value.assign(length, L'\0');  // too small: the length asked for includes the terminator
  }
  return win32::RootLength(value) >= 3 ? value : std::wstring();
}

// The shell's answer, for a process started without the usual environment.
std::wstring RoamingFolderFromShell() {
  static const auto knownFolder = win32::SystemFunction<decltype(&SHGetKnownFolderPath)>(
      win32::SystemDll::Shell, "SHGetKnownFolderPath");
  static const auto freeTaskMemory =
      win32::SystemFunction<decltype(&CoTaskMemFree)>(win32::SystemDll::Com, "CoTaskMemFree");
  // Without the function that frees the answer, the shell is not asked.
  if (!knownFolder || !freeTaskMemory) return {};
  PWSTR folder = nullptr;
  std::wstring result;
  if (SUCCEEDED(knownFolder(FOLDERID_RoamingAppData, 0, nullptr, &folder)) && folder)
    result = folder;
  freeTaskMemory(folder);
  return result;
}

}  // namespace

std::string UserSettingsFolder(const std::string& appName) {
  std::wstring folder = RoamingFolderFromEnvironment();
  if (folder.empty()) folder = RoamingFolderFromShell();
  if (folder.empty()) return {};
  return appName.empty() ? Narrow(folder) : JoinPath(Narrow(folder), appName);
}

std::string ArgumentText(int, char**) {
  const wchar_t* line = GetCommandLineW();
  return line ? Narrow(win32::ArgumentsAfterProgram(line)) : std::string();
}

}  // namespace platform
