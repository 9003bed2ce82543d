// Each act the tests deliver calls a copy of the control's handler, so a handler that
// replaces itself runs on whole (run under the sanitizers, a use after free fails).
#include <functional>
#include <string>
#include <vector>

#include "headless_fixture.h"
#include "platform/controls.h"

namespace {

namespace headless = platform::headless;

class HandlerCopies : public platform_test::HeadlessTest {
 protected:
  void SetUp() override {
    window.Resize(200, 100);
    window.Show();
  }

  // A handler that drops itself, then reads what it holds: a text long enough for the heap.
  template <typename Result, typename... Args>
  void SelfReplacing(std::function<Result(Args...)>& slot) {
    const std::string mark(48, 'x');
    slot = [this, &slot, mark](Args...) {
      slot = nullptr;
      seen.push_back(mark.size() == 48 && mark.back() == 'x');
      return Result();
    };
  }

  platform::Window window{{"設定", false, true}};
  std::vector<bool> seen;
};

TEST_F(HandlerCopies, AHandlerMayReplaceItself) {
  platform::Label label(window, {0, 0, 40, 20}, {});
  platform::Button button(window, {0, 20, 40, 40}, "OK", platform::ButtonRole::Normal);
  platform::TextBox box(window, {40, 0, 80, 20}, {});
  platform::CheckBox check(window, {40, 20, 80, 40}, "c", false);
  platform::ComboList list(window, {80, 0, 120, 20});
  list.AddItem("1秒", 1000);
  platform::UpDown spin(window, {120, 0, 136, 20}, 0, 9, 1);
  const std::vector<std::function<void()>> acts = {
      [&] { SelfReplacing(label.onClick); headless::Click(label); },
      [&] { SelfReplacing(button.onClick); headless::Click(button); },
      [&] { SelfReplacing(box.onKeyPress); headless::Type(box, "1"); },
      [&] { SelfReplacing(check.onClick); headless::Click(check); },
      [&] { SelfReplacing(list.onChange); headless::Choose(list, 0); },
      [&] { SelfReplacing(spin.onChange); headless::Spin(spin, 1); },
      [&] {
        SelfReplacing(window.onMouseDown);
        headless::MouseDown(window, platform::MouseButton::Left, 5, 5);
      },
      [&] {
        SelfReplacing(window.onMouseUp);
        headless::MouseUp(window, platform::MouseButton::Left, 5, 5);
      },
      [&] { SelfReplacing(window.onMouseMove); headless::MouseMove(window, 5, 5); },
      [&] { SelfReplacing(window.onMouseLeave); headless::MouseLeave(window); },
      [&] { SelfReplacing(window.onClose); headless::RequestClose(window); },
  };
  for (const auto& act : acts) act();
  EXPECT_EQ(seen, std::vector<bool>(acts.size(), true));
}

}  // namespace
