// The tip beside the gauge: the memory in use, the programs that hold the most, and what the
// last cleaning gave back. Shown while the pointer rests on the gauge.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cleaner_launch.h"
#include "app/state.h"
#include "platform/hover.h"
#include "platform/process_list.h"
#include "platform/tip_window.h"
#include "platform/window.h"

namespace tavik {

// How many programs the tip names.
inline constexpr std::size_t kTipProcesses = 5;

// The tip's lines, joined by "\n": "使用中 " used " / " total " MB (" usage "%)"; then the
// programs with the most resident memory, largest first (a tie by name), each its name, a
// tab and its MB; last, once a cleaning was measured, "前回のｸﾘｰﾆﾝｸﾞ " and its signed MB
// (or "見送り (空きﾒﾓﾘ不足)" for one skipped) and " (HH:MM)". MB are 1,048,576 bytes, rounded halves to even, grouped in threes.
std::string TipText(const MemorySample& sample, std::vector<platform::ProcessMemory> processes,
                    const std::optional<CleaningResult>& lastCleaning);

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

  // After each sample of the cycle: a tip on the screen takes the new figures. Nothing is
  // looked up while it is hidden.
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
