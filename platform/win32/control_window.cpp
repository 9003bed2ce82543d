// Child control helpers: classes, the dialog font, parent-image backgrounds.
#include "platform/win32/control_window.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/win32/window_access.h"

namespace platform::win32 {

void RegisterControlClass(const wchar_t* name, WNDPROC procedure) {
  static std::mutex guard;
  static std::set<std::wstring> registered;
  std::lock_guard<std::mutex> lock(guard);
  if (!registered.insert(name).second) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

Font DialogFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    return Font(CreateFontIndirectW(&metrics.lfMessageFont));
  // Without the metrics, the stock GUI font's description.
  LOGFONTW stock{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
  return Font(CreateFontIndirectW(&stock));
}

void PaintParentImage(HWND child, HDC dc, const Window::Impl& parent) {
  RECT client{};
  GetClientRect(child, &client);
  POINT origin{0, 0};
  MapWindowPoints(child, parent.window.get(), &origin, 1);
  const Surface::Impl& image = parent.surface;
  const Brush back(CreateSolidBrush(image.backColor & 0xFFFFFF));
  if (back) FillRect(dc, &client, back.get());
  // Only what the image holds; beyond it stays back colour.
  const int width = std::min<int>(client.right, image.width - origin.x);
  const int height = std::min<int>(client.bottom, image.height - origin.y);
  if (image.image && width > 0 && height > 0 && origin.x >= 0 && origin.y >= 0)
    BitBlt(dc, 0, 0, width, height, image.dc.get(), origin.x, origin.y, SRCCOPY);
}

HWND CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, const Rect& bounds,
                 HWND parent, int id, void* createParam) {
  const HWND child = CreateWindowExW(
      0, className, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, bounds.left, bounds.top,
      bounds.Width(), bounds.Height(), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      GetModuleHandleW(nullptr), createParam);
  // The system puts a new child below its siblings; here a later control lies over the
  // earlier ones, as a form's later controls do (the links over the version box).
  if (child) SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return child;
}

namespace {
std::mutex controlsGuard;
std::map<const void*, HWND>& Controls() {
  static std::map<const void*, HWND> controls;
  return controls;
}
}  // namespace

void RememberControl(const void* control, HWND hwnd) {
  std::lock_guard<std::mutex> lock(controlsGuard);
  Controls()[control] = hwnd;
}

void ForgetControl(const void* control) {
  std::lock_guard<std::mutex> lock(controlsGuard);
  Controls().erase(control);
}

HWND ControlHandle(const void* control) {
  std::lock_guard<std::mutex> lock(controlsGuard);
  const auto found = Controls().find(control);
  return found == Controls().end() ? nullptr : found->second;
}

HWND NativeHandle(const Label& label) { return ControlHandle(&label); }
HWND NativeHandle(const Button& button) { return ControlHandle(&button); }
HWND NativeHandle(const ProgramIcon& icon) { return ControlHandle(&icon); }

}  // namespace platform::win32
