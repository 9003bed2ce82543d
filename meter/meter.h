// The running meter: the gauge window, the menu form once loaded, and the sampling cycle.
#pragma once
#include <memory>
#include <optional>

#include "app/state.h"
#include "gauge/frm_main.h"
#include "menu/frm_menu.h"
#include "options/frm_option.h"
#include "platform/screen.h"

namespace tavik {

class Meter {
 public:
  explicit Meter(AppState& app);

  // The first build; false when the program is to end without saving.
  bool Load() { return gauge_.Load(); }

  // A tick of the sampling timer: sample, refresh the About line, redraw when the
  // percentage changed, clean automatically when the rule holds.
  void OnTimer();
  // A tick of the minute timer of the automatic-cleaning hold.
  void OnMinuteTimer();
  // The right button: loads the menu form when it is not, then pops the menu up.
  void OpenMenu(std::optional<platform::Point> at = std::nullopt);
  // The menu's options command: drops an open options dialog, then opens a fresh one.
  void OpenOptions();
  // The screens changed: the gauge and the open dialogs are brought back onto a monitor. The
  // new place is saved at the close, as a drag's is.
  void DisplaysChanged();

  FrmMain& gauge() { return gauge_; }
  // The menu form when it is loaded, else null.
  FrmMenu* loadedMenu() { return menu_ && menu_->Loaded() ? menu_.get() : nullptr; }
  // The options dialog while it is open, else null.
  FrmOption* options() { return options_.get(); }

 private:
  bool AutomaticCleaningDue();

  AppState& app_;
  FrmMain gauge_;
  std::unique_ptr<FrmMenu> menu_;
  std::unique_ptr<FrmOption> options_;
  unsigned optionsGeneration_ = 0;
  platform::ScreenWatch screens_;
};

}  // namespace tavik
