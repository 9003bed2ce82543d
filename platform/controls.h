// Controls placed on a window: labels, push buttons, the program's icon, and the controls of
// a dialog (text boxes, check boxes, drop-down lists, spin controls, frames).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/control_state.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform {

struct UserActs;

// The system's colour of a dialog's face (its buttons and plain background).
Color DialogFaceColor();

// A line feed or a lone carriage return in the text breaks the line.
class Label {
 public:
  Label(Window& parent, const Rect& bounds, const LabelStyle& style);
  ~Label();
  Label(const Label&) = delete;
  Label& operator=(const Label&) = delete;

  // Places it again (parent client pixels), as a form laid out anew does.
  void SetBounds(const Rect& bounds);

  void SetText(const std::string& text);
  const std::string& Text() const;
  Rect Bounds() const;
  // A label without a back colour of its own answers the window's.
  void SetBackColor(Color color);
  Color BackColor() const;
  // The whole font; a label without a font of its own uses the window's (Window::Font).
  void SetFont(const FontSpec& font);
  FontSpec Font() const;
  // A control that is not visible is not drawn and takes neither the focus nor keys.
  void SetVisible(bool visible);
  bool Visible() const;
  // Only a link (IsTabStop) takes the focus, by the keyboard.
  bool HasFocus() const;

  std::function<void()> onClick;

  // What a screen reader reads of it (AccessibleOf in platform/control_rules.h).
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  AccessibleState Accessible() const;
  // A value read beside the name (a swatch's colour); without one, a label named apart from
  // its text gives its text as value.
  void SetAccessibleValue(const std::string& value);

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  // A label that follows its text takes the size of its text (after a change of the text,
  // the font or the place).
  void Refit();
  LabelState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

class Button {
 public:
  // The default button is pressed by the Enter key.
  Button(Window& parent, const Rect& bounds, const std::string& caption, bool isDefault);
  Button(Window& parent, const Rect& bounds, const std::string& caption, ButtonRole role);
  ~Button();
  Button(const Button&) = delete;
  Button& operator=(const Button&) = delete;

  void SetBounds(const Rect& bounds);  // as Label::SetBounds
  Rect Bounds() const;

  // A control that is not visible is not drawn and takes neither the focus nor keys.
  void SetVisible(bool visible);
  bool Visible() const;

  // By a click, Space while it has the focus, Enter while it has the focus or, for the
  // default button, while no other push button has it, and Escape for the cancel button.
  std::function<void()> onClick;

  // What a screen reader reads of it (AccessibleOf in platform/control_rules.h).
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  AccessibleState Accessible() const;

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  ButtonState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

// The program's own icon, drawn at its place.
class ProgramIcon {
 public:
  ProgramIcon(Window& parent, const Rect& bounds);
  ~ProgramIcon();
  ProgramIcon(const ProgramIcon&) = delete;
  ProgramIcon& operator=(const ProgramIcon&) = delete;

  void SetBounds(const Rect& bounds);  // as Label::SetBounds
  Rect Bounds() const;

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  ProgramIconState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

// ---- Dialog controls ----
// Setting a value from the program raises no event; the events tell of the user's acts.
// Every control takes part in the window's keyboard navigation (Tab) in creation order, as
// long as it is visible and enabled; the default button's frame follows the focus to a push
// button and goes back to the default button when the focus leaves the push buttons.

class TextBox {
 public:
  TextBox(Window& parent, const Rect& bounds, const TextBoxStyle& style);
  ~TextBox();
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;

  void SetBounds(const Rect& bounds);  // as Label::SetBounds
  Rect Bounds() const;

  void SetText(const std::string& text);
  std::string Text() const;
  void SetFocus();
  bool HasFocus() const;
  // A control that is not visible is not drawn and takes neither the focus nor keys.
  void SetVisible(bool visible);
  bool Visible() const;

  // Each typed character (a code point; 8 for backspace) before it reaches the box; false
  // discards it. Pasted text does not pass here.
  std::function<bool(char32_t)> onKeyPress;

  // What a screen reader reads of it (AccessibleOf in platform/control_rules.h).
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  AccessibleState Accessible() const;
  // Named by the label the dialog shows beside it, related to it where the toolkit relates
  // labels.
  void SetLabel(const Label& label);

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  TextBoxState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

// A check box, or, drawn as a push button that stays down, a toggle button.
class CheckBox {
 public:
  CheckBox(Window& parent, const Rect& bounds, const std::string& caption, bool pushLike);
  ~CheckBox();
  CheckBox(const CheckBox&) = delete;
  CheckBox& operator=(const CheckBox&) = delete;

  void SetBounds(const Rect& bounds);  // as Label::SetBounds
  Rect Bounds() const;

  // 0 unchecked (up), 1 checked (down).
  void SetValue(int value);
  int Value() const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  // A control that is not visible is not drawn and takes neither the focus nor keys.
  void SetVisible(bool visible);
  bool Visible() const;

  // After the user's click has changed the value.
  std::function<void()> onClick;

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  CheckBoxState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

// A drop-down list without free text; each item carries a number beside its text.
class ComboList {
 public:
  // The height is that of the closed box; the list drops below it.
  ComboList(Window& parent, const Rect& bounds);
  ~ComboList();
  ComboList(const ComboList&) = delete;
  ComboList& operator=(const ComboList&) = delete;

  // The closed box's place, as at its making.
  void SetBounds(const Rect& bounds);
  Rect Bounds() const;

  // Adds at the end; answers the new item's index.
  int AddItem(const std::string& text, std::int32_t data);
  int Count() const;
  std::string ItemText(int index) const;
  std::int32_t ItemData(int index) const;
  // -1 selects nothing; an index out of range as well.
  void Select(int index);
  int Selected() const;  // -1: none
  // The selected item's text, empty when none is selected.
  std::string Text() const;
  // A control that is not visible is not drawn and takes neither the focus nor keys.
  void SetVisible(bool visible);
  bool Visible() const;

  // After the user chose an item.
  std::function<void()> onChange;

  // What a screen reader reads of it (AccessibleOf in platform/control_rules.h).
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  AccessibleState Accessible() const;
  // Named by the label the dialog shows beside it, related to it where the toolkit relates
  // labels.
  void SetLabel(const Label& label);

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  ComboListState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

// A spin control with two arrows; it does not wrap at the ends of its range.
class UpDown {
 public:
  UpDown(Window& parent, const Rect& bounds, int minimum, int maximum, int step);
  ~UpDown();
  UpDown(const UpDown&) = delete;
  UpDown& operator=(const UpDown&) = delete;

  void SetBounds(const Rect& bounds);  // as Label::SetBounds
  Rect Bounds() const;

  // Clamped into the range.
  void SetValue(int value);
  int Value() const;
  int Minimum() const;
  int Maximum() const;
  // A control that is not visible is not drawn and takes neither the focus nor keys.
  void SetVisible(bool visible);
  bool Visible() const;

  // After the user changed the value.
  std::function<void()> onChange;

  // What a screen reader reads of it (AccessibleOf in platform/control_rules.h).
  void SetAccessibleName(const std::string& name);
  void SetAccessibleDescription(const std::string& description);
  AccessibleState Accessible() const;
  // Named by the label the dialog shows beside it, related to it where the toolkit relates
  // labels.
  void SetLabel(const Label& label);

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  UpDownState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

// A captioned frame drawn around a group of controls (which lie on the window itself).
class Frame {
 public:
  Frame(Window& parent, const Rect& bounds, const std::string& caption);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  void SetBounds(const Rect& bounds);  // as Label::SetBounds
  Rect Bounds() const;

  // A control that is not visible is not drawn and takes neither the focus nor keys.
  void SetVisible(bool visible);
  bool Visible() const;

  struct Impl;

 private:
  friend struct NativeSide;
  friend struct UserActs;
  friend class Fitted;
  FrameState state_;
  struct Release {  // the backend's, which alone knows the Impl whole
    void operator()(Impl* impl) const;
  };
  std::unique_ptr<Impl, Release> impl_;
};

}  // namespace platform
