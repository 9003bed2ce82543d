// A window's own name for assistive technology: the system's object for its client area,
// answered by the window (WM_GETOBJECT) with that name in place of the window's text.
#pragma once
#include <string>

#include "platform/win32/win.h"

namespace platform::win32 {

// The answer to WM_GETOBJECT for the client area (OBJID_CLIENT) of the window: its standard
// object with the name; 0 (the system's own answer) where oleacc is missing or fails.
LRESULT AnswerClientObject(HWND window, WPARAM wParam, const std::wstring& name);

}  // namespace platform::win32
