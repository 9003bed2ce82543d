// Roots and parent folders of Windows paths, drive, share and long-path forms alike.
#include "platform/win32/path.h"

#include "platform/win32/win.h"

namespace platform::win32 {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

namespace {

bool IsDriveAt(std::wstring_view path, std::size_t i) {
  return path.size() > i + 1 && path[i + 1] == L':' &&
         ((path[i] >= L'A' && path[i] <= L'Z') || (path[i] >= L'a' && path[i] <= L'z'));
}

// Position after the next separator at or beyond i (or the end).
std::size_t PastNextPart(std::wstring_view path, std::size_t i) {
  while (i < path.size() && !IsSeparator(path[i])) ++i;
  return i < path.size() ? i + 1 : i;
}

}  // namespace

std::size_t RootLength(std::wstring_view path) {
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
      (path[2] == L'?' || path[2] == L'.') && IsSeparator(path[3])) {
    if (IsDriveAt(path, 4)) return path.size() > 6 && IsSeparator(path[6]) ? 7 : 6;
    return PastNextPart(path, 4);  // a device or volume name
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
    return PastNextPart(path, PastNextPart(path, 2));  // \\server\share\ .
  if (IsDriveAt(path, 0)) return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
  if (!path.empty() && IsSeparator(path[0])) return 1;
  return 0;
}

std::wstring ParentFolder(std::wstring_view path) {
  const std::size_t root = RootLength(path);
  std::size_t end = path.size();
  while (end > root && !IsSeparator(path[end - 1])) --end;
  // Now end is just past the last separator; the folder stops before it unless it is the root.
  while (end > root && IsSeparator(path[end - 1])) --end;
  return std::wstring(path.substr(0, end < root ? root : end));
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform::win32
