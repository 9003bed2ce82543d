// Drop-down lists: the system's combo box without an edit field, a number kept with each item.
#include <algorithm>

#include "platform/control_apply.h"
#include "platform/controls.h"
#include "platform/user_acts.h"
#include "platform/win32/accessible.h"
#include "platform/win32/control_window.h"
#include "platform/win32/native_handle.h"
#include "platform/win32/wide.h"

#include <commctrl.h>

namespace platform {

namespace {

// Items the dropped list shows before it scrolls.
constexpr int kVisibleItems = 10;

}  // namespace

struct ComboList::Impl final : win32::SystemControl {
  ComboList& owner;

  Impl(ComboList& outer, Window& parentWindow) : SystemControl(parentWindow), owner(outer) {
    const Rect& bounds = owner.state_.bounds;
    if (!Create(L"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, bounds, true)) return;
    SendMessageW(hwnd(), CB_SETMINVISIBLE, kVisibleItems, 0);
    FitClosedHeight(bounds.Height());
    Subclass();  // named for screen readers by its caption, not its value
  }

  // The closed box's height follows its field's: the field is asked for the height that
  // makes the box as high as wanted (the system answers with other figures than it takes, so
  // from what the box became). The height beyond that is the dropped list's.
  void FitClosedHeight(int wanted) {
    int field = static_cast<int>(SendMessageW(hwnd(), CB_GETITEMHEIGHT, -1, 0));
    for (int attempt = 0; attempt < 3; ++attempt) {
      const int difference = wanted - ClosedHeight();
      if (difference == 0 || field + difference <= 0) break;
      field += difference;
      SendMessageW(hwnd(), CB_SETITEMHEIGHT, -1, field);
    }
    const int item = static_cast<int>(SendMessageW(hwnd(), CB_GETITEMHEIGHT, 0, 0));
    RECT closed{};
    GetWindowRect(hwnd(), &closed);
    SetWindowPos(hwnd(), nullptr, 0, 0, closed.right - closed.left,
                 ClosedHeight() + kVisibleItems * std::max(item, 1) + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  int ClosedHeight() const {
    RECT closed{};
    GetWindowRect(hwnd(), &closed);
    return closed.bottom - closed.top;
  }

  AccessibleState Accessible() const override { return owner.Accessible(); }
  long AccessibleRole() const override { return win32::kRoleComboBox; }

  void OnCommand(WORD code) override {
    if (code == CBN_SELCHANGE && hwnd())
      UserActs::Chose(owner, static_cast<int>(SendMessageW(hwnd(), CB_GETCURSEL, 0, 0)));
  }
};

ComboList::Impl* native::Make(ComboList& list, Window& parent) { return new ComboList::Impl(list, parent); }
void ComboList::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

void ShowAccessible(ComboList::Impl& list, const AccessibleState& facts) {
  win32::AnnounceFacts(list.hwnd(), facts);
}
void Relate(ComboList::Impl& list, Label::Impl&) {}  // named by the label's text

void Place(ComboList::Impl& list, const Rect& bounds) {
  list.Place(bounds);
  if (list.hwnd()) list.FitClosedHeight(bounds.Height());  // the field's font may be new
}

void Show(ComboList::Impl& list, bool visible) { list.SetShown(visible); }

// Without CBS_SORT the system's index is the list's.
void AddItem(ComboList::Impl& list, const std::string& text) {
  if (const HWND hwnd = list.hwnd())
    SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::Widen(text).c_str()));
}

void ShowSelection(ComboList::Impl& list, int index) {
  if (const HWND hwnd = list.hwnd()) SendMessageW(hwnd, CB_SETCURSEL, index, 0);
}

}  // namespace native

HWND win32::NativeHandle(const ComboList& list) { return NativeSide::Of(list).hwnd(); }

}  // namespace platform
