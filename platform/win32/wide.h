// UTF-8 inside the program, UTF-16 at the system's edge.
#pragma once
#include <string>
#include <string_view>

namespace platform::win32 {

// Invalid sequences become U+FFFD, as the system converter makes them.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace platform::win32
