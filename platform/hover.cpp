#include "platform/hover.h"

#include <cstdlib>

namespace platform {

HoverTracker::HoverTracker() {
  timer_.onTick = [this] {
    timer_.SetEnabled(false);
    armed_ = false;
    hovering_ = true;
    if (onHoverStart) onHoverStart();
  };
}

void HoverTracker::MouseMove(int x, int y, bool buttonHeld) {
  if (hovering_ || buttonHeld) return;
  // The system repeats a move when windows change under a still pointer: small moves do not
  // start the wait again.
  if (armed_ && std::abs(x - armX_) <= HoverSlackPixels() &&
      std::abs(y - armY_) <= HoverSlackPixels())
    return;
  Arm(x, y);
}

void HoverTracker::Arm(int x, int y) {
  armed_ = true;
  armX_ = x;
  armY_ = y;
  timer_.SetEnabled(false);
  timer_.SetInterval(HoverTimeMilliseconds());
  timer_.SetEnabled(true);
}

void HoverTracker::MouseLeave() { End(); }

void HoverTracker::MousePress() { End(); }

void HoverTracker::End() {
  timer_.SetEnabled(false);
  armed_ = false;
  if (!hovering_) return;
  hovering_ = false;
  if (onHoverEnd) onHoverEnd();
}

}  // namespace platform
