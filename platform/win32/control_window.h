// What the backend's child controls share: their window classes, the system's dialog font,
// and a background painted from the parent's image.
#pragma once
#include "platform/types.h"
#include "platform/win32/gdi.h"
#include "platform/win32/window_impl.h"

namespace platform::win32 {

// Registers the class once per process.
void RegisterControlClass(const wchar_t* name, WNDPROC procedure);

// The font the system uses for message boxes and dialogs.
Font DialogFont();

// Fills the child's client area with what the parent's image shows behind it.
void PaintParentImage(HWND child, HDC dc, const Window::Impl& parent);

// Makes a child window of the parent at the rectangle (parent client pixels), over the
// children made before it.
HWND CreateChild(const wchar_t* className, const wchar_t* text, DWORD style, const Rect& bounds,
                 HWND parent, int id, void* createParam);

// Which window a control object has, for the inspection functions of window_access.h.
void RememberControl(const void* control, HWND hwnd);
void ForgetControl(const void* control);
HWND ControlHandle(const void* control);

// The handler of a control's own window class, found where WM_NCCREATE stored it.
template <typename Impl>
Impl* ControlOf(HWND hwnd, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  return reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

}  // namespace platform::win32
