// What the Windows helper programs print: UTF-8 bytes, whatever the console's code page.
#pragma once
#include <windows.h>

#include <string>

inline void WriteUtf8(const std::wstring& text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), bytes,
                      nullptr, nullptr);
  DWORD written = 0;
  // Raw bytes to the handle: the C runtime would convert them to the ANSI code page.
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()),
            &written, nullptr);
}
