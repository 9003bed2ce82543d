// What each control is, kept in portable code: the program's settings and the user's acts
// change it here, and the backend only shows it (platform/control_apply.h).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

enum class ButtonRole {
  Normal,
  Default,  // pressed by the Enter key
  Cancel,   // pressed by the Escape key
};

struct LabelStyle {
  std::optional<Color> foreColor;  // none: the system's text colour
  std::optional<Color> backColor;  // none: the window's background
  std::optional<FontSpec> font;    // none: the system's dialog font
  TextAlign align = TextAlign::Left;
  bool border = false;       // a single-line border
  bool autoSize = false;     // the width and the height follow the text
  bool handCursor = false;   // a pointing hand over it: it is a link
};

// A link is a tab stop of its own, in the window's creation order; a plain label is none.
// Enter or Space on it while it has the focus is its click.
inline bool IsTabStop(const LabelStyle& style) { return style.handCursor; }

struct TextBoxStyle {
  TextAlign align = TextAlign::Left;
  int maxLength = 0;  // UTF-16 units, as Windows counts them; 0: no limit
  bool readOnly = false;
};

// A spin control's range, step and value. The range is ordered whichever way it was given,
// the step is at least 1, and the value starts at the minimum.
class SpinState {
 public:
  SpinState(int low, int high, int step);

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  int Step() const { return step_; }
  int Value() const { return value_; }

  // The program's value, clamped into the range.
  void Set(int value);
  // The user's value (clamped); true only when it differs from the one before.
  bool Take(long long value);
  // One step up (direction 1) or down (-1); true only when the value changed.
  bool Spin(int direction);

 private:
  int minimum_;
  int maximum_;
  int step_;
  int value_;
};

// What assistive technology reads of a control beside what it shows (empty: what the
// control itself tells).
struct AccessibleState {
  std::string name;
  std::string description;
  std::string value;
  bool operator==(const AccessibleState&) const = default;
};

// What every control has: its place on the parent (client pixels) and whether it shows.
struct ControlState {
  Rect bounds;
  bool visible = true;
  AccessibleState accessible{};
  // While the program's change is being shown: the native control's own report of it is
  // no act of the user's.
  bool programChanging = false;
};

struct LabelState : ControlState {
  LabelStyle style;
  std::string text;
};

struct ButtonState : ControlState {
  std::string caption;
  ButtonRole role = ButtonRole::Normal;
};

struct TextBoxState : ControlState {
  TextBoxStyle style;
  std::string text;
};

struct CheckBoxState : ControlState {
  std::string caption;
  bool pushLike = false;
  int value = 0;  // 0 or 1
  bool enabled = true;
};

struct ComboListState : ControlState {
  std::vector<std::pair<std::string, std::int32_t>> items;
  int selected = -1;
};

struct UpDownState : ControlState {
  SpinState spin;
};

struct FrameState : ControlState {
  std::string caption;
};

using ProgramIconState = ControlState;

}  // namespace platform
