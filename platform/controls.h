// Controls placed on a window: labels, push buttons and the program's icon.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/types.h"
#include "platform/window.h"

namespace platform {

enum class TextAlign { Left, Center, Right };

struct LabelStyle {
  std::optional<Color> foreColor;  // none: the system's text colour
  std::optional<Color> backColor;  // none: the window's background
  std::optional<FontSpec> font;    // none: the system's dialog font
  TextAlign align = TextAlign::Left;
  bool border = false;       // a single-line border
  bool autoWidth = false;    // the width follows the text
  bool handCursor = false;   // a pointing hand over it: it is a link
};

// A line feed or a lone carriage return in the text breaks the line.
class Label {
 public:
  Label(Window& parent, const Rect& bounds, const LabelStyle& style);
  ~Label();
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;

  void SetText(const std::string& text);
  const std::string& Text() const;
  Rect Bounds() const;

  std::function<void()> onClick;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

class Button {
 public:
  // The default button is pressed by the Enter key.
  Button(Window& parent, const Rect& bounds, const std::string& caption, bool isDefault);
  ~Button();
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  std::function<void()> onClick;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// The program's own icon, drawn at its place.
class ProgramIcon {
 public:
  ProgramIcon(Window& parent, const Rect& bounds);
  ~ProgramIcon();
  ProgramIcon(const ProgramIcon&) = delete;
  ProgramIcon& operator=(const ProgramIcon&) = delete;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
