// The tool-tip rule: the pointer rests on a window for the system's hover time. Portable; the
// window's backend only reports moves, leaving and presses.
#pragma once
#include <functional>

#include "platform/timer.h"

namespace platform {

// How long the pointer must rest, and how far it may stray meanwhile (pixels either way).
int HoverTimeMilliseconds();
int HoverSlackPixels();

class HoverTracker {
 public:
  HoverTracker();

  // The pointer moved over the window (client pixels). With a button held nothing starts:
  // a drag or a menu is under way.
  void MouseMove(int x, int y, bool buttonHeld);
  // The pointer left the window, or a button was pressed on it: a hover ends at once.
  void MouseLeave();
  void MousePress();

  bool Hovering() const { return hovering_; }

  std::function<void()> onHoverStart;
  std::function<void()> onHoverEnd;

 private:
  void Arm(int x, int y);
  void End();

  Timer timer_;
  bool armed_ = false;
  bool hovering_ = false;
  int armX_ = 0;
  int armY_ = 0;
};

}  // namespace platform
