// Pop-up menus: built from the items, tracked at the pointer or a given point, the choice
// returned.
#include "platform/menu.h"

#include "platform/win32/message_pump.h"
#include "platform/win32/native_handle.h"
#include "platform/win32/surface_impl.h"
#include "platform/win32/wide.h"

namespace platform {

namespace {

class UniqueMenu {
 public:
  UniqueMenu() : menu_(CreatePopupMenu()) {}
  UniqueMenu(const UniqueMenu&) = delete;
  UniqueMenu& operator=(const UniqueMenu&) = delete;
  ~UniqueMenu() {
    if (menu_) DestroyMenu(menu_);
  }
  HMENU get() const { return menu_; }

 private:
  HMENU menu_;
};

}  // namespace

std::optional<int> ShowPopupMenu(Window& owner, const std::vector<MenuItem>& items,
                                 std::optional<Point> at) {
  const HWND hwnd = win32::NativeHandle(owner);
  const UniqueMenu menu;
  if (!hwnd || !menu.get()) return std::nullopt;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    // Ids start at 1: TrackPopupMenuEx returns 0 for no choice.
    const auto id = static_cast<UINT_PTR>(i + 1);
    if (item.separator) {
      AppendMenuW(menu.get(), MF_SEPARATOR, id, nullptr);
      continue;
    }
    const UINT flags = MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED) |
                       (item.enabled ? MF_ENABLED : MF_GRAYED);
    AppendMenuW(menu.get(), flags, id, win32::Widen(item.caption).c_str());
  }
  POINT cursor{};
  if (at) cursor = POINT{at->x, at->y};
  else GetCursorPos(&cursor);
  // The owner must be in front, or a click elsewhere does not close the menu.
  SetForegroundWindow(hwnd);
  // The keyboard focus is set afresh, so that the menu's access keys reach it: a window
  // manager that dropped the focus when a dialog of its own closed does not give it back to
  // a window it does not manage, while the system still counts it as the owner's.
  SetFocus(nullptr);
  SetFocus(hwnd);
  win32::SettlePending();  // the menu's own loop does not
  const win32::HoldLayeredPictures held;
  const BOOL chosen = TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                       cursor.x, cursor.y, hwnd, nullptr);
  // Lets the owner's thread see the menu's end (the documented pop-up menu fix).
  PostMessageW(hwnd, WM_NULL, 0, 0);
  if (chosen <= 0 || static_cast<std::size_t>(chosen) > items.size()) return std::nullopt;
  return static_cast<int>(chosen) - 1;
}

}  // namespace platform
