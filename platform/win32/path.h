// Windows path pieces the program services share.
#pragma once
#include <string>
#include <string_view>

namespace platform::win32 {

bool IsSeparator(wchar_t c);

// Length of the root at the start of the path, separator included: "C:\" 3, "\" 1,
// "\\server\share\" up to the share's separator, "\\?\C:\" 7; 0 for a relative path.
std::size_t RootLength(std::wstring_view path);

// The folder holding the path's last part, trailing separator only at a root.
std::wstring ParentFolder(std::wstring_view path);

bool IsFolder(const std::wstring& path);

}  // namespace platform::win32
