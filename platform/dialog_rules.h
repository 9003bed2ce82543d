// The keyboard rules of a dialog on every backend: the Tab order, the default button's frame,
// Enter and Escape. A backend describes its tab stops and applies the answer.
#pragma once
#include <span>

namespace platform {

// One control of a window's Tab order, in creation order, as the rules see it.
struct DialogStop {
  bool canFocus = true;     // enabled and visible
  bool pushButton = false;  // a push button (a push-like check box is none)
  bool isDefault = false;   // the window's default button
  bool isCancel = false;    // the window's cancel button
  bool takesEnter = false;  // the control keeps Enter for itself
  bool link = false;        // a link label
};

// A link label as a stop: it keeps Enter, which clicks it (as Space does).
inline constexpr DialogStop LinkStop(bool canFocus) {
  return {.canFocus = canFocus, .takesEnter = true, .link = true};
}

// No stop: the focus is on none of them, or the answer is nothing.
inline constexpr int kNoStop = -1;

// The stop Tab (or Shift+Tab) moves the focus to, past those that cannot take it and round;
// from none, the first (backward: the last). kNoStop when none can take the focus.
int NextStop(std::span<const DialogStop> stops, int focused, bool backward);

// The stop a window gives its first focus to: the first that can take it and is no link (Enter
// there would open the link, not press the default button), else the first that can.
int FirstStop(std::span<const DialogStop> stops);

// The push button drawn with the default frame: the focused push button, else the default.
int DefaultFrameStop(std::span<const DialogStop> stops, int focused);

// What Enter presses: the focused push button, else the default button when it can take the
// focus; nothing when the focused control keeps Enter.
int EnterStop(std::span<const DialogStop> stops, int focused);

// What Escape presses: the cancel button, when it can take the focus; else nothing.
int EscapeStop(std::span<const DialogStop> stops);

}  // namespace platform
