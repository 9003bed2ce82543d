// The gauge by the keyboard: its menu at it and moves of a pixel or ten; and what assistive
// technology reads of it.
#include <string>

#include "app/constants.h"
#include "gauge/frm_main.h"

namespace tavik {

GaugeKeyAction GaugeKeyActionFor(const platform::KeyStroke& key, bool formFix) {
  using platform::WindowKey;
  // Control and Alt keep their system meanings (the window switcher, the system's keys).
  if (key.control || key.alt) return {};
  const int step = key.shift ? kGaugeKeyBigStep : 1;
  switch (key.key) {
    case WindowKey::Menu:
      return {GaugeKeyAction::Kind::OpenMenu};
    case WindowKey::F10:
      if (key.shift) return {GaugeKeyAction::Kind::OpenMenu};
      return {};
    case WindowKey::Left:
    case WindowKey::Right:
    case WindowKey::Up:
    case WindowKey::Down: {
      // A fixed position holds against the keys as against the drag.
      if (formFix) return {};
      const int dx = key.key == WindowKey::Left ? -step : key.key == WindowKey::Right ? step : 0;
      const int dy = key.key == WindowKey::Up ? -step : key.key == WindowKey::Down ? step : 0;
      return {GaugeKeyAction::Kind::Move, dx, dy};
    }
    default:
      return {};
  }
}

std::string GaugeAccessibleName(std::int32_t memUse) {
  return std::string(kGaugeWindowTitle) + " 使用中 " + std::to_string(memUse) + "%";
}

platform::Point GaugeMenuPoint(const platform::Rect& bounds) {
  return {bounds.left + bounds.Width() / 2, bounds.top + bounds.Height() / 2};
}

bool FrmMain::KeyDown(const platform::KeyStroke& key) {
  const GaugeKeyAction action = GaugeKeyActionFor(key, app_.settings.FormFix);
  switch (action.kind) {
    case GaugeKeyAction::Kind::OpenMenu:
      tip().MousePress();  // as a button does: the tip goes before the menu
      if (onPopupMenu) onPopupMenu(GaugeMenuPoint(window().Bounds()));
      return true;
    case GaugeKeyAction::Kind::Move: {
      const platform::Rect bounds = window().Bounds();
      // Pulled into the work area as a drop is; the settings take the place at the close.
      FitToWorkArea(bounds.left + action.dx, bounds.top + action.dy);
      return true;
    }
    case GaugeKeyAction::Kind::None:
      break;
  }
  return false;
}

}  // namespace tavik
