// planted: a library that stands in a program's folder under the name of a system library
// (built once for each name). Loaded, it appends the loading program's file name as a line to
// "<its own file name>.planted-loaded" beside itself, and does nothing else: it exports
// nothing, so a system library that takes it for the real one finds none of its functions.
#include <windows.h>

#include <string>

namespace {

std::wstring ModulePath(HMODULE module) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) return path.substr(0, length);
    path.resize(path.size() * 4);
  }
}

void RecordLoad(HMODULE self) {
  const std::wstring own = ModulePath(self);
  const std::wstring program = ModulePath(nullptr);
  if (own.empty()) return;
  const std::wstring name = program.substr(program.find_last_of(L"\\/") + 1) + L"\r\n";
  char line[4 * MAX_PATH];
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, name.c_str(), static_cast<int>(name.size()),
                                        line, sizeof(line), nullptr, nullptr);
  const HANDLE file = CreateFileW((own + L".planted-loaded").c_str(), FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  if (bytes > 0) WriteFile(file, line, static_cast<DWORD>(bytes), &written, nullptr);
  CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) RecordLoad(self);
  return TRUE;
}
