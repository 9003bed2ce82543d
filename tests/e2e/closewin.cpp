// closewin: asks the windows of a program to close, as the system does, by posting WM_CLOSE
// to every visible top-level window whose process runs the named image.
//   closewin.exe IMAGE [--wait SECONDS]
// IMAGE is a file name (tavik.exe), compared without regard to case. With --wait it also
// waits up to SECONDS for those processes to end. Exit code: 0 when at least one window was
// asked (and, with --wait, every such process ended), 1 when none was found, 2 on a timeout,
// 3 on bad arguments.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Search {
  std::wstring image;
  std::vector<DWORD> processes;
  int posted = 0;
};

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::wstring ImageNameOf(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (process == nullptr) return L"";
  wchar_t path[MAX_PATH * 4];
  DWORD length = static_cast<DWORD>(std::size(path));
  std::wstring name;
  if (QueryFullProcessImageNameW(process, 0, path, &length)) {
    name.assign(path, length);
    const size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) name.erase(0, slash + 1);
  }
  CloseHandle(process);
  return Lower(name);
}

BOOL CALLBACK VisitWindow(HWND window, LPARAM data) {
  Search& search = *reinterpret_cast<Search*>(data);
  if (!IsWindowVisible(window)) return TRUE;
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId == 0 || ImageNameOf(processId) != search.image) return TRUE;
  if (PostMessageW(window, WM_CLOSE, 0, 0)) {
    ++search.posted;
    bool known = false;
    for (DWORD id : search.processes) known = known || id == processId;
    if (!known) search.processes.push_back(processId);
  }
  return TRUE;
}

bool WaitForEnd(const std::vector<DWORD>& processes, DWORD milliseconds) {
  const ULONGLONG deadline = GetTickCount64() + milliseconds;
  for (DWORD id : processes) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    if (process == nullptr) continue;  // already gone
    const ULONGLONG now = GetTickCount64();
    const DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    const DWORD result = WaitForSingleObject(process, left);
    CloseHandle(process);
    if (result != WAIT_OBJECT_0) return false;
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 && !(argc == 4 && std::wcscmp(argv[2], L"--wait") == 0)) {
    std::fwprintf(stderr, L"usage: closewin IMAGE [--wait SECONDS]\n");
    return 3;
  }
  Search search;
  search.image = Lower(argv[1]);
  EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
  std::wprintf(L"closewin: %d window(s) of %ls asked to close\n", search.posted, argv[1]);
  if (search.posted == 0) return 1;
  if (argc == 4) {
    const DWORD seconds = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10));
    if (!WaitForEnd(search.processes, seconds * 1000)) return 2;
  }
  return 0;
}
