#include "meter/meter.h"

#include "platform/events.h"

namespace tavik {

Meter::Meter(AppState& app) : app_(app), gauge_(app) {
  gauge_.timer().onTick = [this] { OnTimer(); };
  gauge_.timerAtClMinInt().onTick = [this] { OnMinuteTimer(); };
  gauge_.onPopupMenu = [this](std::optional<platform::Point> at) { OpenMenu(at); };
  gauge_.onDisplayChanged = [this] { DisplaysChanged(); };
}

void Meter::DisplaysChanged() {
  screens_.Seen();
  KeepOnAMonitor(gauge_.window());
  if (options_) KeepOnAMonitor(options_->window(), Overflow::CaptionShown);
  if (FrmMenu* menu = loadedMenu(); menu && menu->window().Visible())
    KeepOnAMonitor(menu->window(), Overflow::CaptionShown);
}

void Meter::OpenMenu(std::optional<platform::Point> at) {
  if (!menu_) {
    menu_ = std::make_unique<FrmMenu>(app_, gauge_);
    menu_->onOptions = [this] { OpenOptions(); };
  }
  if (!menu_->Loaded()) menu_->Load();
  menu_->ShowPopup(at);
}

void Meter::OpenOptions() {
  // A failing step ends the command quietly.
  try {
    options_.reset();
    options_ = std::make_unique<FrmOption>(app_, gauge_);
    FrmOption* opened = options_.get();
    const unsigned generation = ++optionsGeneration_;
    // The dialog asks to close from its own handlers: it is dropped once they have returned,
    // unless a newer one has replaced it meanwhile.
    opened->onClosed = [this, generation] {
      platform::Defer([this, generation] {
        if (optionsGeneration_ == generation) options_.reset();
      });
    };
    opened->Load();
    opened->Show();
  } catch (const std::exception&) {
    options_.reset();
  }
}

}  // namespace tavik
