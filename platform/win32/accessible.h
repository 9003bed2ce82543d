// What a screen reader is told of a control beyond what the system's own object knows: the
// system names an edit box by the static text before it and a drop-down list by its value, and
// a control of the program's own class by its text alone.
#pragma once
#include <optional>
#include <string>

#include "platform/win32/win.h"

namespace platform::win32 {

struct AccessibleFacts {
  std::string name;         // empty: the system's
  std::string description;  // empty: the system's
  std::string value;        // empty: the system's
  long role = 0;            // 0: the system's (ROLE_SYSTEM_*)

  bool Empty() const { return name.empty() && description.empty() && value.empty() && !role; }
};

// The answer to WM_GETOBJECT for the window's client object: the system's own object with the
// facts put in its place. None where the system's own answer stands: no facts, another object,
// or no accessibility library; the caller then passes the message on.
std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam,
                                       const AccessibleFacts& facts);

// Tells listening clients that the window's name, value or description changed.
void AnnounceNameChange(HWND window);
void AnnounceValueChange(HWND window);
void AnnounceDescriptionChange(HWND window);

}  // namespace platform::win32
