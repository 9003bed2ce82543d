// holdfile: holds a file open without sharing, as a virus scanner or a sync client may, so
// that no other program can open it: says "held" once it has the file, then keeps it for the
// given time (0: until it is killed) and exits.
//   holdfile.exe PATH MILLISECONDS
// Exit code: 0 after holding, 1 when the file could not be opened, 3 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 3;
  wchar_t* end = nullptr;
  const unsigned long milliseconds = std::wcstoul(argv[2], &end, 10);
  if (end == argv[2] || *end != L'\0') return 3;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::printf("could not open the file (error %lu)\n", GetLastError());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  Sleep(milliseconds == 0 ? INFINITE : milliseconds);
  CloseHandle(file);
  return 0;
}
