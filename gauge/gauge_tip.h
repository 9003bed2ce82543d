// The tip beside the gauge: the memory in use, the programs that hold the most, and what the
// last cleaning gave back. Shown while the pointer rests on the gauge.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state.h"
#include "app/tip_text.h"
#include "platform/hover.h"
#include "platform/process_list.h"
#include "platform/tip_window.h"
#include "platform/window.h"

namespace tavik {

// Where a tip of that size stands: to the right of the gauge, level with its top, or to the
// left where the right has no room; pulled inside the work area.
platform::Rect PlaceTip(const platform::Rect& gauge, int width, int height,
                        const platform::Rect& workArea);

class GaugeTip {
 public:
  GaugeTip(AppState& app, platform::Window& gauge);

  // The gauge's pointer events.
  void MouseMove(int x, int y, bool buttonHeld) { hover_.MouseMove(x, y, buttonHeld); }
  void MouseLeave() { hover_.MouseLeave(); }
  void MousePress() { hover_.MousePress(); }

  // After each sample of the cycle: a tip on the screen takes the new figures. While it is
  // hidden the sampling cycle lists the programs once a minute for their growth.
  void Refresh();
  void Hide();
  bool Shown() const { return tip_ && tip_->Visible(); }

 private:
  void Update();

  AppState& app_;
  platform::Window& gauge_;
  platform::HoverTracker hover_;
  std::unique_ptr<platform::TipWindow> tip_;  // made at the first hover
};

}  // namespace tavik
