// Drop-down lists: the system's combo box without an edit field, a number kept with each item.
#include <algorithm>

#include "platform/control_rules.h"
#include "platform/controls.h"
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

  Impl(ComboList& outer, Window& parentWindow, const Rect& bounds)
      : SystemControl(parentWindow), owner(outer) {
    if (!Create(L"COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL, bounds, true)) return;
    SendMessageW(hwnd(), CB_SETMINVISIBLE, kVisibleItems, 0);
    FitClosedHeight(bounds.Height());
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

  void OnCommand(WORD code) override {
    if (code != CBN_SELCHANGE) return;
    if (const auto handler = owner.onChange) handler();
  }
};

ComboList::ComboList(Window& parent, const Rect& bounds)
    : impl_(std::make_unique<Impl>(*this, parent, bounds)) {}

ComboList::~ComboList() = default;

int ComboList::AddItem(const std::string& text, std::int32_t data) {
  const HWND hwnd = impl_->hwnd();
  if (!hwnd) return -1;
  const auto index = static_cast<int>(
      SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::Widen(text).c_str())));
  if (index < 0) return -1;
  SendMessageW(hwnd, CB_SETITEMDATA, index, static_cast<LPARAM>(data));
  return index;
}

int ComboList::Count() const {
  const HWND hwnd = impl_->hwnd();
  return hwnd ? std::max(0, static_cast<int>(SendMessageW(hwnd, CB_GETCOUNT, 0, 0))) : 0;
}

std::string ComboList::ItemText(int index) const {
  if (!HasItem(index, Count())) return {};
  const HWND hwnd = impl_->hwnd();
  const auto length = SendMessageW(hwnd, CB_GETLBTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto copied =
      SendMessageW(hwnd, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
  return win32::Narrow(text);
}

std::int32_t ComboList::ItemData(int index) const {
  if (!HasItem(index, Count())) return 0;
  return static_cast<std::int32_t>(SendMessageW(impl_->hwnd(), CB_GETITEMDATA, index, 0));
}

void ComboList::Select(int index) {
  // An index out of range clears the selection, as the system does.
  if (const HWND hwnd = impl_->hwnd())
    SendMessageW(hwnd, CB_SETCURSEL, ChoiceOrNone(index, Count()), 0);
}

int ComboList::Selected() const {
  const HWND hwnd = impl_->hwnd();
  const auto selected = hwnd ? SendMessageW(hwnd, CB_GETCURSEL, 0, 0) : CB_ERR;
  return selected < 0 ? -1 : static_cast<int>(selected);
}

std::string ComboList::Text() const { return ItemText(Selected()); }

void ComboList::SetVisible(bool visible) { impl_->SetShown(visible); }

void ComboList::SetBounds(const Rect& bounds) {
  impl_->Place(bounds);
  if (impl_->hwnd()) impl_->FitClosedHeight(bounds.Height());  // the field's font may be new
}
bool ComboList::Visible() const { return impl_->Shown(); }

HWND win32::NativeHandle(const ComboList& list) { return NativeSide::Of(list).hwnd(); }

}  // namespace platform
