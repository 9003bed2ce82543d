// The options dialog opened from the gauge's menu, for the tests of its parts.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "menu/frm_menu.h"
#include "meter_fixture.h"
#include "options/frm_option.h"

namespace tavik::testing {

namespace hl = platform::headless;

class Options : public MeterTest {
 protected:
  void Open() {
    hl::SetMenuChooser([](const std::vector<platform::MenuItem>&) {
      return std::optional<int>(FrmMenu::mnuOptions);
    });
    hl::MouseUp(meter_->gauge().window(), platform::MouseButton::Right, 40, 40);
    ASSERT_NE(meter_->options(), nullptr);
  }
  FrmOption& Dlg() { return *meter_->options(); }
  // The gauge was rebuilt since the history was reset.
  bool Rebuilt() {
    for (const auto& op : hl::History(meter_->gauge().window())) {
      if (op.kind == hl::DrawOp::Kind::RemoveBackground) return true;
    }
    return false;
  }
  void SetSize(const std::string& text) { Dlg().TxtFormSize->SetText(text); }
  static std::vector<std::string> Texts(const platform::ComboList& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.Count(); ++i) texts.push_back(list.ItemText(i));
    return texts;
  }
};

}  // namespace tavik::testing
