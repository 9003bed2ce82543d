// Pop-up menus driven by keys posted from inside their own loop.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/menu.h"
#include "platform/timer.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace {

using platform::MenuItem;

// This thread's open pop-up menu window, or none.
HWND OpenMenuWindow() {
  // Each search goes on after the window found last. Other programs' menus share this class, and
  // hidden menu windows may exist, so both are passed over.
  for (HWND w = nullptr; (w = FindWindowExW(nullptr, w, L"#32768", nullptr));)
    if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
      return w;
  return nullptr;
}

// Results and states go by position here, separator included, so the last item is 3. The expected
// indices and the four states in Outcome depend on this order.
const std::vector<MenuItem> kItems = {
    {"常に手前に表示(&T)", true},
    {"ﾒﾓﾘｸﾘｰﾆﾝｸﾞ(&C)", false, false},
    {"-", false, true, true},
    {"終了(&X)"},
};

struct Outcome {
  std::optional<int> chosen;
  UINT states[4] = {};  // what the open menu showed for each item
  bool opened = false;
};

// Shows the menu and, once it is open, posts the keys; dismisses it if they did not.
Outcome Drive(const std::vector<UINT>& keys) {
  platform::Window owner({"menu owner", false, false});
  owner.Resize(40, 40);
  owner.Show();
  const HWND hwnd = platform::win32::NativeHandle(owner);
  Outcome outcome;
  int ticks = 0;
  platform::Timer timer;
  // ShowPopupMenu returns only once the menu closes, but the menu's own loop still dispatches
  // timer messages. The tick is thus the place to act on the open menu.
  timer.SetInterval(30);
  timer.onTick = [&] {
    ++ticks;
    const HWND menuWindow = OpenMenuWindow();
    // Ticks go on while the menu is open; the flag makes the keys go out once.
    if (menuWindow && !outcome.opened) {
      outcome.opened = true;
      const auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
      // Read before the keys are posted, as they may close the menu.
      for (int i = 0; i < 4; ++i) outcome.states[i] = GetMenuState(menu, i, MF_BYPOSITION);
      for (UINT key : keys) PostMessageW(hwnd, WM_KEYDOWN, key, 0);
    }
    // About 60 * 30 ms = 1.8 s after the start, so a menu that ignores its keys cannot hang the
    // test.
    if (ticks == 60) EndMenu();  // the keys did not close it
  };
  timer.SetEnabled(true);
  outcome.chosen = platform::ShowPopupMenu(owner, kItems);
  return outcome;
}

struct KeysCase {
  const char* name;
  std::vector<UINT> keys;
  std::optional<int> chosen;
};

// Up with nothing selected goes to the last item, index 3. Escape leaves no choice, which is
// nullopt and not an index.
const KeysCase kKeysCases[] = {
    {"FirstItem", {VK_DOWN, VK_RETURN}, 0},
    {"PastTheSeparatorAndTheDisabledItem", {VK_UP, VK_RETURN}, 3},
    {"AccessKey", {'X'}, 3},
    {"EscapeDismisses", {VK_ESCAPE}, std::nullopt},
};

class PopupMenu : public testing::TestWithParam<KeysCase> {};

TEST_P(PopupMenu, ReturnsTheChosenIndex) {
  const Outcome outcome = Drive(GetParam().keys);
  ASSERT_TRUE(outcome.opened) << "the menu did not open";
  EXPECT_EQ(outcome.chosen, GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(Menu, PopupMenu, testing::ValuesIn(kKeysCases), win32test::NameOf());

TEST(PopupMenu, ShowsCheckedDisabledAndSeparatorItems) {
  // Escape closes the menu without a choice; the states were recorded when it opened.
  const Outcome outcome = Drive({VK_ESCAPE});
  ASSERT_TRUE(outcome.opened);
  EXPECT_NE(outcome.states[0] & MF_CHECKED, 0u);
  EXPECT_EQ(outcome.states[0] & MF_GRAYED, 0u);
  EXPECT_NE(outcome.states[1] & MF_GRAYED, 0u);
  EXPECT_EQ(outcome.states[1] & MF_CHECKED, 0u);
  EXPECT_NE(outcome.states[2] & MF_SEPARATOR, 0u);
  EXPECT_EQ(outcome.states[3] & (MF_CHECKED | MF_GRAYED), 0u);
}

TEST(PopupMenu, DisabledItemCannotBeChosen) {
  const Outcome outcome = Drive({'C'});
  ASSERT_TRUE(outcome.opened);
  // If the key leaves the menu open, the time limit in Drive ends it, so the test asks only that
  // item 1 was not chosen.
  EXPECT_NE(outcome.chosen, std::optional<int>(1));
}

}  // namespace
