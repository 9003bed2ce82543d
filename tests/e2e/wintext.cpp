// wintext: prints the class and text of each child window of the visible top-level windows
// that carry a given title, one "class<TAB>text" line each, in UTF-8.
//   wintext.exe TITLE
// Exit code: 0 when such a window was found, 1 when none, 3 on bad arguments.
#include <windows.h>

#include <string>

namespace {

struct Search {
  std::wstring title;
  int found = 0;
};

void WriteUtf8(const std::wstring& text) {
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

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(),
                                                 static_cast<int>(text.size()))));
  return text;
}

BOOL CALLBACK VisitChild(HWND child, LPARAM) {
  wchar_t className[256] = {};
  GetClassNameW(child, className, 256);
  WriteUtf8(std::wstring(className) + L"\t" + TextOf(child) + L"\n");
  return TRUE;
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM data) {
  Search& search = *reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window) || TextOf(window) != search.title) return TRUE;
  ++search.found;
  EnumChildWindows(window, VisitChild, 0);
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 3;
  Search search{argv[1]};
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
  return search.found > 0 ? 0 : 1;
}
