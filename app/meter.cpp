/*
 * Connects the gauge's two timers and its menu request to the meter, and creates the menu when it
 * is first opened.
 */
#include "app/meter.h"

namespace tavik {

Meter::Meter(AppState& app) : app_(app), gauge_(app) {
  gauge_.timer().onTick = [this] { OnTimer(); };
  gauge_.timerAtClMinInt().onTick = [this] { OnMinuteTimer(); };
  gauge_.onPopupMenu = [this] { OpenMenu(); };
}

void Meter::OpenMenu() {
  if (!menu_) menu_ = std::make_unique<FrmMenu>(app_, gauge_);
  if (!menu_->Loaded()) menu_->Load();
  menu_->ShowPopup();
}

}  // namespace tavik
