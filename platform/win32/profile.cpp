// The system's profile functions, UTF-8 outside and UTF-16 to the system. A file they create
// is in the ANSI code page; one that starts with a UTF-16 byte-order mark they keep Unicode.
// A file saved as UTF-8 (Notepad's default, without a byte-order mark, or with one, which
// Windows takes for text of the first line) they would read in the ANSI code page and
// rewrite whole: that one is read and written as the portable INI file.
#include "platform/profile.h"

#include "platform/inifile.h"
#include "platform/win32/handle.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"

namespace platform {

using win32::Widen;

namespace {

constexpr DWORD kValueBuffer = 1024;

// A bare name would send the profile functions to the Windows folder.
std::wstring FullPath(const std::string& path) {
  const std::wstring wide = Widen(path);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return wide;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return wide;
  full.resize(written);
  return full;
}

bool FitsAnsiCodePage(const std::wstring& text) {
  if (text.empty()) return true;
  const UINT codePage = GetACP();
  // These code pages hold every character, and refuse the flags below.
  if (codePage == CP_UTF8 || codePage == CP_UTF7) return true;
  BOOL usedDefault = FALSE;
  const int length =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                          nullptr, 0, nullptr, &usedDefault);
  return length > 0 && !usedDefault;
}

// Only the file's bytes decide, so a look shares everything with whoever else has it open.
bool IsUtf8File(const std::string& path) {
  win32::UniqueHandle file(CreateFileW(FullPath(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 || size.QuadPart > (1 << 24))
    return false;
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  DWORD read = 0;
  if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
    return false;
  bytes.resize(read);
  return inifile::HasUtf8Bom(bytes) || inifile::IsUtf8WithoutBom(bytes);
}

}  // namespace

std::string ReadProfileString(const std::string& path, const std::string& section,
                              const std::string& key) {
  if (IsUtf8File(path)) return inifile::Read(path, section, key);
  wchar_t value[kValueBuffer] = {};
  const DWORD length = GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), L"",
                                                value, kValueBuffer, FullPath(path).c_str());
  return win32::Narrow(std::wstring_view(value, length));
}

namespace {

bool WriteThroughTheSystem(const std::wstring& fullPath, const std::string& section,
                           const std::string& key, const std::string& value) {
  return WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(),
                                    Widen(value).c_str(), fullPath.c_str()) != FALSE;
}

}  // namespace

bool WriteProfileString(const std::string& path, const std::string& section,
                        const std::string& key, const std::string& value) {
  if (IsUtf8File(path))
    return inifile::Write(path, section, key, value, inifile::kWindowsNewline);
  return WriteThroughTheSystem(FullPath(path), section, key, value);
}

bool WriteProfileStrings(const std::string& path, const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keys) {
  if (IsUtf8File(path))
    return inifile::WriteAll(path, section, keys, inifile::kWindowsNewline);
  // The file's encoding was looked at once for all of them.
  const std::wstring fullPath = FullPath(path);
  bool allWritten = true;
  for (const auto& [key, value] : keys)
    allWritten = WriteThroughTheSystem(fullPath, section, key, value) && allWritten;
  return allWritten;
}

void PrepareProfileFor(const std::string& path, const std::vector<std::string>& texts) {
  const std::wstring full = FullPath(path);
  if (GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  bool fits = true;
  for (const std::string& text : texts) fits = fits && FitsAnsiCodePage(Widen(text));
  if (fits) return;

  // CREATE_NEW: a file that appeared meanwhile is still left alone.
  win32::UniqueHandle file(CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;  // the writes that follow report the failure
  static const unsigned char kByteOrderMark[] = {0xFF, 0xFE};
  DWORD written = 0;
  WriteFile(file.get(), kByteOrderMark, sizeof(kByteOrderMark), &written, nullptr);
}

}  // namespace platform
