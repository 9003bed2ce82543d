// What the contract tests need that each backend provides in its own way.
#pragma once
#include <functional>
#include <memory>

#include "platform/controls.h"

namespace platform_test {

// Runs the action once from inside the next wait for a child process (as a timer tick or a
// posted event would), while it is alive.
class DuringNextWait {
 public:
  explicit DuringNextWait(std::function<void()> action);
  ~DuringNextWait();
  DuringNextWait(const DuringNextWait&) = delete;
  DuringNextWait& operator=(const DuringNextWait&) = delete;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Processor time this process has used, user and system, in seconds.
double ProcessCpuSeconds();

// Presses the button as the user's click would reach its window.
void PressButton(platform::Button& button);

// Whether a window manager of the display draws the dialogs' frames (its own width), rather
// than the system the program asks (which draws the frame it was told of).
bool FramesAreTheWindowManagers();

}  // namespace platform_test
