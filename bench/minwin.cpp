// The smallest Win32 window program: one window class, one window, one message loop. Its
// black client area is what a screenshot waits for; "-q" closes it once it has painted.
#include <windows.h>

#include <cstring>

static bool quitWhenPainted = false;

static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT && quitWhenPainted) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
  }
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  quitWhenPainted = std::strstr(commandLine, "-q") != nullptr;
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = L"minwin";
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"minwin", L"minwin", WS_POPUP, 100, 100, 95, 95,
                              nullptr, nullptr, instance, nullptr);
  ShowWindow(hwnd, SW_SHOWNA);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  return 0;
}
