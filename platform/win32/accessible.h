// What a screen reader is told of a control beyond what the system's own object knows: the
// system names an edit box by the static text before it and a drop-down list by its value, and
// a control of the program's own class by its text alone.
#pragma once
#include <optional>
#include <string>

#include "platform/control_state.h"
#include "platform/win32/win.h"

namespace platform::win32 {

struct AccessibleFacts {
  std::string name;         // empty: the system's
  std::string description;  // empty: the system's
  std::string value;        // empty: the system's
  long role = 0;            // 0: the system's (ROLE_SYSTEM_*)

  bool Empty() const { return name.empty() && description.empty() && value.empty() && !role; }
};

// ROLE_SYSTEM_STATICTEXT, without the accessibility header.
inline constexpr long kRoleStaticText = 0x29;
// ROLE_SYSTEM_GROUPING, _PUSHBUTTON, _CHECKBUTTON, _COMBOBOX and _SPINBUTTON.
inline constexpr long kRoleGrouping = 0x14;
inline constexpr long kRolePushButton = 0x2B;
inline constexpr long kRoleCheckButton = 0x2C;
inline constexpr long kRoleComboBox = 0x2E;
inline constexpr long kRoleSpinButton = 0x34;

// What the portable state says of a control, as the facts of its object.
AccessibleFacts FactsOf(const AccessibleState& state, long role = 0);

// The answer to WM_GETOBJECT for the window's client object: the system's own object with the
// facts put in its place. None where the system's own answer stands: no facts, another object,
// or no accessibility library; the caller then passes the message on.
std::optional<LRESULT> AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam,
                                       const AccessibleFacts& facts);

// The answer for a window of the program's own whose client object is named apart from the
// window's text (the gauge); 0, the system's own answer, where there is none.
LRESULT AnswerClientObject(HWND window, WPARAM wParam, const std::wstring& name);

// Tells listening clients that the window's name, value or description changed.
void AnnounceNameChange(HWND window);
void AnnounceValueChange(HWND window);
void AnnounceDescriptionChange(HWND window);
// Tells them what of the facts a control has: its name, and its value where it has one.
void AnnounceFacts(HWND window, const AccessibleState& facts);

}  // namespace platform::win32
