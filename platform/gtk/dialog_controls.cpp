// The dialog controls: GtkEntry text boxes with the key filter, check and toggle buttons,
// GtkComboBoxText lists with a number per item, a drawn pair of arrows for the up-down
// control, and GtkFrame frames.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/control_apply.h"
#include "platform/control_rules.h"
#include "platform/controls.h"
#include "platform/native_side.h"
#include "platform/user_acts.h"
#include "platform/gtk/accessible.h"
#include "platform/gtk/control_impl.h"
#include "platform/gtk/native_handle.h"

namespace platform {

namespace {

// Takes the making function instead of a finished widget, so that no GTK constructor runs before
// the toolkit is up. The null it gives otherwise is one that ControlWidget accepts.
GtkWidget* Made(GtkWidget* (*make)()) { return gtk::EnsureToolkit() ? make() : nullptr; }

}  // namespace

// The GtkEntry holds the text while the user edits. Its signals pass through UserActs: a key is
// filtered first, then the insertion is cut to what fits, and then the changed text is reported.
struct TextBox::Impl : gtk::ControlWidget {
  TextBox& owner;

  Impl(TextBox& box, Window& parentWindow)
      : ControlWidget(parentWindow, Made(gtk_entry_new), box.state_.bounds), owner(box) {
    signalData = this;
    // Leaves when there is no widget or no living window; without a widget there is nothing to
    // connect, and AddTabStop needs the window.
    if (!Usable()) return;
    const TextBoxStyle& style = owner.state_.style;
    GtkEntry* entry = GTK_ENTRY(widget);
    gtk_entry_set_width_chars(entry, 1);  // the rectangle's width, not a theme's minimum
    gtk_entry_set_alignment(entry, style.align == TextAlign::Right    ? 1.0f
                                   : style.align == TextAlign::Center ? 0.5f
                                                                      : 0.0f);
    // Read-only stops the user's edits alone: the program can still set the text, and the user can
    // still select and copy it.
    gtk_editable_set_editable(GTK_EDITABLE(widget), !style.readOnly);
    // Enter in the box presses the window's default button, the one that Button::Impl registers.
    gtk_entry_set_activates_default(entry, TRUE);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(KeyPressed), this);
    g_signal_connect(widget, "insert-text", G_CALLBACK(Inserting), this);
    g_signal_connect(widget, "changed", G_CALLBACK(Changed), this);
    parent->AddTabStop(this, widget, false);
  }

  // What the user types or pastes goes in as far as UserActs lets it (the program's text
  // whole): a text that does not fit is put in again cut, which then fits.
  static void Inserting(GtkEditable* editable, const gchar* text, gint length, gint* position,
                        gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    // The length counts bytes, and a negative one means that the text ends at its null byte.
    const std::string_view adding(text, length < 0 ? std::strlen(text) : std::size_t(length));
    const std::string fits(UserActs::Fitting(impl->owner, adding));
    // The whole text fits, so the entry's own handler goes on to insert it.
    if (fits.size() == adding.size()) return;
    // Keeps the entry from inserting the uncut text as well. The insertion below emits the signal
    // again and comes back here: with "hello" cut to "hel", the inner call finds that 3 of 3 bytes
    // fit and lets them in. Passing position on leaves the caret behind the inserted part.
    g_signal_stop_emission_by_name(editable, "insert-text");
    if (!fits.empty())
      gtk_editable_insert_text(editable, fits.data(), static_cast<gint>(fits.size()), position);
  }

  // GTK emits this for text set by the program too, not only for typing. The text passed on
  // belongs to the entry and must not be freed.
  static void Changed(GtkEditable* editable, gpointer data) {
    UserActs::Edited(static_cast<Impl*>(data)->owner, gtk_entry_get_text(GTK_ENTRY(editable)));
  }

  // Typed characters pass the filter; pasted text and the dialog's keys do not.
  static gboolean KeyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    // Combinations with Ctrl or Alt, such as Ctrl+V, are commands and not characters, so the
    // filter does not see them.
    if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return FALSE;
    char32_t character = 0;
    // Backspace is put to the filter as character 8, although it is below the limit that sends
    // other control characters past it.
    if (event->keyval == GDK_KEY_BackSpace) {
      character = 8;
    } else {
      const guint32 point = gdk_keyval_to_unicode(event->keyval);
      // Arrows and function keys have no character and give 0. With the control characters and
      // Delete they go on unfiltered.
      if (point < 0x20 || point == 0x7F) return FALSE;
      character = point;
    }
    // The sense turns round here: a character that is let through must return FALSE, so that the
    // entry handles it, and TRUE swallows the key.
    return UserActs::KeyPressed(impl->owner, character) ? FALSE : TRUE;
  }
};

TextBox::Impl* native::Make(TextBox& box, Window& parent) { return new TextBox::Impl(box, parent); }
void TextBox::Release::operator()(Impl* impl) const { delete impl; }

struct CheckBox::Impl : gtk::ControlWidget {
  CheckBox& owner;

  Impl(CheckBox& box, Window& parentWindow)
      : ControlWidget(parentWindow, Make(box.state_.caption, box.state_.pushLike), box.state_.bounds),
        owner(box) {
    signalData = this;
    if (!Usable()) return;
    g_signal_connect(widget, "toggled", G_CALLBACK(Toggled), this);
    parent->AddTabStop(this, widget, false);
  }

  // Both kinds are GtkToggleButtons, so Toggled and ShowValue work on either without asking which
  // was made.
  static GtkWidget* Make(const std::string& caption, bool pushLike) {
    if (!gtk::EnsureToolkit()) return nullptr;
    const std::string mnemonic = gtk::Mnemonic(caption);
    GtkWidget* box = pushLike ? gtk_toggle_button_new_with_mnemonic(mnemonic.c_str())
                              : gtk_check_button_new_with_mnemonic(mnemonic.c_str());
    // Given less room than its caption takes on one line, it breaks the caption, as the
    // system's check box does, instead of running past its place.
    if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(box)); label && GTK_IS_LABEL(label)) {
      // With wrapping on, the label no longer reports the caption's full width on one line, which
      // is why NaturalWidth measures the caption by itself.
      gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
      gtk_label_set_line_wrap_mode(GTK_LABEL(label), PANGO_WRAP_WORD_CHAR);
      // Keeps the caption at the left when it has more room than it needs; a label centres by
      // default.
      gtk_label_set_xalign(GTK_LABEL(label), 0);
    }
    return box;
  }

  // Comes whenever the state changes, also when ShowValue changes it. The portable side gets 1 for
  // ticked and 0 for not.
  static void Toggled(GtkToggleButton* button, gpointer data) {
    UserActs::Ticked(static_cast<Impl*>(data)->owner, gtk_toggle_button_get_active(button) ? 1 : 0);
  }
};

CheckBox::Impl* native::Make(CheckBox& box, Window& parent) { return new CheckBox::Impl(box, parent); }
void CheckBox::Release::operator()(Impl* impl) const { delete impl; }

struct ComboList::Impl : gtk::ControlWidget {
  ComboList& owner;

  Impl(ComboList& list, Window& parentWindow)
      : ControlWidget(parentWindow, Made(gtk_combo_box_text_new), list.state_.bounds), owner(list) {
    signalData = this;
    if (!Usable()) return;
    g_signal_connect(widget, "changed", G_CALLBACK(Changed), this);
    parent->AddTabStop(this, widget, false);
  }

  // The index counts the items in the order in which AddItem appended them, from 0; it is -1 when
  // none is chosen.
  static void Changed(GtkComboBox* box, gpointer data) {
    UserActs::Chose(static_cast<Impl*>(data)->owner, gtk_combo_box_get_active(box));
  }
};

ComboList::Impl* native::Make(ComboList& list, Window& parent) { return new ComboList::Impl(list, parent); }
void ComboList::Release::operator()(Impl* impl) const { delete impl; }

// Two arrows, one over the other, each half of the control; Up and Down while it has the
// focus. A spin button of GTK brings its own entry, which the dialogs have beside it.
struct UpDown::Impl : gtk::ControlWidget {
  UpDown& owner;
  int pressedHalf = 0;  // 1 the upper arrow, -1 the lower, 0 none

  Impl(UpDown& spin, Window& parentWindow)
      : ControlWidget(parentWindow, MadeArea(spin), spin.state_.bounds), owner(spin) {
    signalData = this;
    if (!Usable()) return;
    // A drawing area takes no focus by default, and without it the Up and Down keys would not
    // arrive.
    gtk_widget_set_can_focus(widget, TRUE);
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(widget, "draw", G_CALLBACK(Draw), this);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(Pressed), this);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(Released), this);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(KeyPressed), this);
    parent->AddTabStop(this, widget, false);
  }

  // Runs before the base destructor destroys the widget. The function given to the spin area
  // refers to the UpDown itself, so it must be cut off while that object still exists.
  ~Impl() { gtk::ForgetSpinFigures(widget); }

  // The mouse and the keys meet here: 1 is a step up, -1 a step down.
  void Spin(int direction) { UserActs::Spun(owner, direction); }

  // A spin button to a screen reader, with the figures of the portable state.
  static GtkWidget* MadeArea(UpDown& spin) {
    if (!gtk::EnsureToolkit()) return nullptr;
    // Captures the control by reference and reads its state at each question, so the figures need
    // no update when the value changes. The capture holds good until ForgetSpinFigures in the
    // destructor.
    return gtk::NewSpinArea([&spin] {
      const SpinState& figures = NativeSide::StateOf(spin).spin;
      return gtk::SpinFigures{figures.Value(), figures.Minimum(), figures.Maximum(), figures.Step()};
    });
  }

  // Fills a triangle in the current colour around the middle of the given area. An area of 16 by
  // 10 gives half = 10 / 4 = 2.5: a base 5 wide and a height of 2.5. The floor of 1.5 keeps the
  // arrow visible in a very small control.
  static void Arrow(cairo_t* cr, double left, double top, double width, double height, bool up) {
    const double cx = left + width / 2, cy = top + height / 2;
    const double half = std::max(std::min(width, height) / 4, 1.5);
    // Cairo's y grows downwards, so an arrow that points up has its base at the larger y and its
    // tip at the smaller.
    cairo_move_to(cr, cx - half, up ? cy + half / 2 : cy - half / 2);
    cairo_line_to(cr, cx + half, up ? cy + half / 2 : cy - half / 2);
    cairo_line_to(cr, cx, up ? cy - half / 2 : cy + half / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
  }

  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    const double width = gtk_widget_get_allocated_width(widget);
    const double height = gtk_widget_get_allocated_height(widget);
    const double half = height / 2;
    for (int part = 0; part < 2; ++part) {
      const double top = part * half;
      // Part 0 is the upper half, which pressedHalf calls 1; part 1 is the lower, called -1. With
      // 0 neither matches.
      const bool pressed = impl->pressedHalf == (part == 0 ? 1 : -1);
      gtk::SetSourceColor(cr, pressed ? Rgb(200, 200, 200) : DialogFaceColor());
      cairo_rectangle(cr, 0, top, width, half);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
      cairo_set_line_width(cr, 1);
      // The half pixel makes the line fill whole pixels, as in the label's border.
      cairo_rectangle(cr, 0.5, top + 0.5, width - 1, half - 1);
      cairo_stroke(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      Arrow(cr, 0, top, width, half, part == 0);
    }
    if (gtk_widget_has_focus(widget)) {
      cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
      cairo_rectangle(cr, 1.5, 1.5, width - 3, height - 3);
      cairo_stroke(cr);
    }
    return TRUE;
  }

  static gboolean Pressed(GtkWidget* widget, GdkEventButton* event, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    // GDK sends a double click as an extra event on top of its two ordinary presses; counting that
    // one as well would make three steps out of two clicks.
    if (event->button != 1 || event->type != GDK_BUTTON_PRESS) return FALSE;
    // At a height of 20, a press at 9.9 is the upper arrow and one at 10 the lower.
    impl->pressedHalf = event->y < gtk_widget_get_allocated_height(widget) / 2.0 ? 1 : -1;
    gtk_widget_queue_draw(widget);
    // The redraw is already queued and nothing reads impl after this call. The value of
    // pressedHalf serves as the direction, and one press makes one step however long it is held.
    impl->Spin(impl->pressedHalf);
    return TRUE;
  }

  static gboolean Released(GtkWidget* widget, GdkEventButton*, gpointer data) {
    // The release of any button lifts the arrow, wherever the pointer is by then.
    static_cast<Impl*>(data)->pressedHalf = 0;
    gtk_widget_queue_draw(widget);
    return TRUE;
  }

  // A key held down sends its press again and again, so the value keeps stepping, unlike with the
  // mouse. Other keys are left to the handlers that follow.
  static gboolean KeyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    if (event->keyval == GDK_KEY_Up || event->keyval == GDK_KEY_KP_Up) {
      impl->Spin(1);
      return TRUE;
    }
    if (event->keyval == GDK_KEY_Down || event->keyval == GDK_KEY_KP_Down) {
      impl->Spin(-1);
      return TRUE;
    }
    return FALSE;
  }
};

UpDown::Impl* native::Make(UpDown& spin, Window& parent) { return new UpDown::Impl(spin, parent); }
void UpDown::Release::operator()(Impl* impl) const { delete impl; }

// Takes no part in input: it has no handlers, no tab stop and no way back to its owner. The
// controls that appear inside it are not its children but lie on the window's GtkFixed like
// itself.
struct Frame::Impl : gtk::ControlWidget {
  Impl(Frame& frame, Window& parentWindow)
      : ControlWidget(parentWindow, Make(frame.state_.caption), frame.state_.bounds) {
    signalData = this;
  }

  static GtkWidget* Make(const std::string& caption) {
    if (!gtk::EnsureToolkit()) return nullptr;
    GtkWidget* frame = gtk_frame_new(nullptr);
    GtkWidget* label = gtk_label_new_with_mnemonic(gtk::Mnemonic(caption).c_str());
    gtk_frame_set_label_widget(GTK_FRAME(frame), label);
    // The base constructor shows only the frame, and showing a container does not show what is in
    // it.
    gtk_widget_show(label);
    return frame;
  }
};

Frame::Impl* native::Make(Frame& frame, Window& parent) { return new Frame::Impl(frame, parent); }
void Frame::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

void Place(TextBox::Impl& box, const Rect& bounds) { box.SetPlace(bounds); }
void Show(TextBox::Impl& box, bool visible) { box.SetShown(visible); }

void ShowText(TextBox::Impl& box, const std::string& text) {
  // Emits "insert-text" and "changed" as typing does, so the program's text also runs through
  // Inserting and Changed.
  if (box.widget) gtk_entry_set_text(GTK_ENTRY(box.widget), text.c_str());
}

void Focus(TextBox::Impl& box) {
  // Focus belongs to a window, so a widget is not enough here: the parent must still live.
  if (box.Usable()) gtk_widget_grab_focus(box.widget);
}

// True for the widget that has the focus within its window, even while another window is the
// active one.
bool HasFocus(const TextBox::Impl& box) { return box.widget && gtk_widget_is_focus(box.widget); }

void Place(CheckBox::Impl& box, const Rect& bounds) { box.SetPlace(bounds); }

int CaptionWidth(CheckBox::Impl& box, const CheckBoxState&) { return box.NaturalWidth(); }
int CaptionHeightAt(CheckBox::Impl& box, const CheckBoxState&, int width) {
  return box.HeightAt(width);
}
void Show(CheckBox::Impl& box, bool visible) { box.SetShown(visible); }

void ShowValue(CheckBox::Impl& box, int value) {
  // Any value other than 0 shows as ticked. GTK emits "toggled" only if this changes the state.
  if (box.widget) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(box.widget), value != 0);
}

void Enable(CheckBox::Impl& box, bool enabled) {
  if (box.widget) gtk_widget_set_sensitive(box.widget, enabled);
}

void Place(ComboList::Impl& list, const Rect& bounds) { list.SetPlace(bounds); }
void Show(ComboList::Impl& list, bool visible) { list.SetShown(visible); }

void AddItem(ComboList::Impl& list, const std::string& text) {
  if (list.widget) gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(list.widget), text.c_str());
}

void ShowSelection(ComboList::Impl& list, int index) {
  // An index of -1 clears the choice. A change made here reaches Changed just as the user's does.
  if (list.widget) gtk_combo_box_set_active(GTK_COMBO_BOX(list.widget), index);
}

void Place(UpDown::Impl& spin, const Rect& bounds) { spin.SetPlace(bounds); }
void Show(UpDown::Impl& spin, bool visible) { spin.SetShown(visible); }
void ShowValue(UpDown::Impl&, int) {}  // the arrows do not show it

void ShowAccessible(TextBox::Impl& box, const AccessibleState& facts) {
  gtk::SetAccessibleFacts(box.widget, facts);
}
void ShowAccessible(ComboList::Impl& list, const AccessibleState& facts) {
  gtk::SetAccessibleFacts(list.widget, facts);
}
void ShowAccessible(UpDown::Impl& spin, const AccessibleState& facts) {
  gtk::SetAccessibleFacts(spin.widget, facts);
  // ShowValue draws nothing for this control, so this is where a client learns of a new value; it
  // then gets the figures through the function from MadeArea.
  gtk::AnnounceSpinValue(spin.widget);
}
void Relate(TextBox::Impl& box, Label::Impl& label) { gtk::RelateLabel(gtk::LabelWidget(label), box.widget); }
void Relate(ComboList::Impl& list, Label::Impl& label) {
  gtk::RelateLabel(gtk::LabelWidget(label), list.widget);
}
void Relate(UpDown::Impl& spin, Label::Impl& label) { gtk::RelateLabel(gtk::LabelWidget(label), spin.widget); }

void Place(Frame::Impl& frame, const Rect& bounds) { frame.SetPlace(bounds); }

// A frame gets no child, only a label widget, so NaturalWidth answers with the frame's own natural
// width, in which the caption is counted.
int CaptionWidth(Frame::Impl& frame, const FrameState&) { return frame.NaturalWidth(); }
void Show(Frame::Impl& frame, bool visible) { frame.SetShown(visible); }

}  // namespace native

// These handles are lent: the Impl keeps the reference, and the pointer is null if no widget was
// made.
GtkWidget* gtk::NativeHandle(const TextBox& box) { return NativeSide::Of(box).widget; }
GtkWidget* gtk::NativeHandle(const CheckBox& box) { return NativeSide::Of(box).widget; }
GtkWidget* gtk::NativeHandle(const ComboList& list) { return NativeSide::Of(list).widget; }
GtkWidget* gtk::NativeHandle(const UpDown& spin) { return NativeSide::Of(spin).widget; }

}  // namespace platform
