// loadlib: loads libraries by bare name through the default search, as a program that
// narrows nothing would, and says for each whether it loaded ("loaded NAME" or "missing NAME").
//   loadlib.exe NAME...
// Exit code: 0 when every one loaded, 1 when one did not, 3 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fwprintf(stderr, L"usage: loadlib.exe NAME...\n");
    return 3;
  }
  int missing = 0;
  for (int i = 1; i < argc; ++i) {
    // Kept loaded until the end: each library's attach is what is looked at.
    const bool loaded = LoadLibraryW(argv[i]) != nullptr;
    std::wprintf(L"%ls %ls\n", loaded ? L"loaded" : L"missing", argv[i]);
    if (!loaded) ++missing;
  }
  std::fflush(stdout);
  return missing == 0 ? 0 : 1;
}
