// The dialog controls: GtkEntry text boxes with the key filter, check and toggle buttons,
// GtkComboBoxText lists with a number per item, a drawn pair of arrows for the up-down
// control, and GtkFrame frames.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/control_rules.h"
#include "platform/controls.h"
#include "platform/gtk/control_impl.h"
#include "platform/gtk/native_handle.h"

namespace platform {

using gtk::Quietly;

namespace {

GtkWidget* Made(GtkWidget* (*make)()) { return gtk::EnsureToolkit() ? make() : nullptr; }

}  // namespace

struct TextBox::Impl : gtk::ControlWidget {
  TextBox& owner;

  Impl(TextBox& box, Window& parentWindow, const Rect& rect, const TextBoxStyle& style)
      : ControlWidget(parentWindow, Made(gtk_entry_new), rect), owner(box) {
    signalData = this;
    if (!Usable()) return;
    GtkEntry* entry = GTK_ENTRY(widget);
    gtk_entry_set_width_chars(entry, 1);  // the rectangle's width, not a theme's minimum
    gtk_entry_set_alignment(entry, style.align == TextAlign::Right    ? 1.0f
                                   : style.align == TextAlign::Center ? 0.5f
                                                                      : 0.0f);
    maxLength = style.maxLength;
    gtk_editable_set_editable(GTK_EDITABLE(widget), !style.readOnly);
    gtk_entry_set_activates_default(entry, TRUE);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(KeyPressed), this);
    g_signal_connect(widget, "insert-text", G_CALLBACK(Inserting), this);
    parent->AddTabStop(this, widget, false);
  }

  int maxLength = 0;

  // The limit holds for what the user types or pastes, not for the program's text (as the
  // system's edit control limits it).
  static void Inserting(GtkEditable* editable, const gchar* text, gint length, gint* position,
                        gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    if (impl->maxLength <= 0) return;
    const std::string_view adding(text, length < 0 ? std::strlen(text) : std::size_t(length));
    const int room = impl->maxLength - Utf16Length(gtk_entry_get_text(GTK_ENTRY(editable)));
    const std::string_view fits = CutToUtf16(adding, room);
    if (fits.size() == adding.size()) return;
    g_signal_stop_emission_by_name(editable, "insert-text");
    if (fits.empty()) return;
    Quietly(GTK_WIDGET(editable), impl, [&] {
      gtk_editable_insert_text(editable, fits.data(), static_cast<gint>(fits.size()), position);
    });
  }

  // Typed characters pass the filter; pasted text and the dialog's keys do not.
  static gboolean KeyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    const auto filter = impl->owner.onKeyPress;  // a copy: the handler may replace itself
    if (!filter || (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK))) return FALSE;
    char32_t character = 0;
    if (event->keyval == GDK_KEY_BackSpace) {
      character = 8;
    } else {
      const guint32 point = gdk_keyval_to_unicode(event->keyval);
      if (point < 0x20 || point == 0x7F) return FALSE;
      character = point;
    }
    return filter(character) ? FALSE : TRUE;
  }
};

TextBox::TextBox(Window& parent, const Rect& bounds, const TextBoxStyle& style)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, style)) {}

TextBox::~TextBox() = default;

void TextBox::SetText(const std::string& text) {
  if (impl_->widget)
    Quietly(impl_->widget, impl_.get(),
            [&] { gtk_entry_set_text(GTK_ENTRY(impl_->widget), text.c_str()); });
}

std::string TextBox::Text() const {
  return impl_->widget ? gtk_entry_get_text(GTK_ENTRY(impl_->widget)) : "";
}

// A hidden box takes no focus: the keys would go where nobody sees them.
void TextBox::SetFocus() {
  if (impl_->Usable() && impl_->Shown()) gtk_widget_grab_focus(impl_->widget);
}

bool TextBox::HasFocus() const { return impl_->widget && gtk_widget_is_focus(impl_->widget); }
void TextBox::SetVisible(bool visible) { impl_->SetShown(visible); }
void TextBox::SetBounds(const Rect& bounds) { impl_->SetPlace(bounds); }
bool TextBox::Visible() const { return impl_->Shown(); }

struct CheckBox::Impl : gtk::ControlWidget {
  CheckBox& owner;

  Impl(CheckBox& box, Window& parentWindow, const Rect& rect, const std::string& caption,
       bool pushLike)
      : ControlWidget(parentWindow, Make(caption, pushLike), rect), owner(box) {
    signalData = this;
    if (!Usable()) return;
    g_signal_connect(widget, "toggled", G_CALLBACK(Toggled), this);
    parent->AddTabStop(this, widget, false);
  }

  static GtkWidget* Make(const std::string& caption, bool pushLike) {
    if (!gtk::EnsureToolkit()) return nullptr;
    const std::string mnemonic = gtk::Mnemonic(caption);
    return pushLike ? gtk_toggle_button_new_with_mnemonic(mnemonic.c_str())
                    : gtk_check_button_new_with_mnemonic(mnemonic.c_str());
  }

  static void Toggled(GtkToggleButton*, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    if (const auto handler = impl->owner.onClick) handler();
  }
};

CheckBox::CheckBox(Window& parent, const Rect& bounds, const std::string& caption, bool pushLike)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, caption, pushLike)) {}

CheckBox::~CheckBox() = default;

void CheckBox::SetValue(int value) {
  if (!impl_->widget) return;
  Quietly(impl_->widget, impl_.get(), [&] {
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(impl_->widget), value != 0);
  });
}

int CheckBox::Value() const {
  return impl_->widget && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(impl_->widget)) ? 1 : 0;
}

void CheckBox::SetEnabled(bool enabled) {
  if (impl_->widget) gtk_widget_set_sensitive(impl_->widget, enabled);
}

bool CheckBox::Enabled() const { return impl_->widget && gtk_widget_get_sensitive(impl_->widget); }
void CheckBox::SetVisible(bool visible) { impl_->SetShown(visible); }
void CheckBox::SetBounds(const Rect& bounds) { impl_->SetPlace(bounds); }
bool CheckBox::Visible() const { return impl_->Shown(); }

struct ComboList::Impl : gtk::ControlWidget {
  ComboList& owner;
  std::vector<std::int32_t> data;
  std::vector<std::string> texts;

  Impl(ComboList& list, Window& parentWindow, const Rect& rect)
      : ControlWidget(parentWindow, Made(gtk_combo_box_text_new), rect), owner(list) {
    signalData = this;
    if (!Usable()) return;
    g_signal_connect(widget, "changed", G_CALLBACK(Changed), this);
    parent->AddTabStop(this, widget, false);
  }

  static void Changed(GtkComboBox*, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    if (const auto handler = impl->owner.onChange) handler();
  }
};

ComboList::ComboList(Window& parent, const Rect& bounds)
    : impl_(std::make_unique<Impl>(*this, parent, bounds)) {}

ComboList::~ComboList() = default;

int ComboList::AddItem(const std::string& text, std::int32_t data) {
  impl_->data.push_back(data);
  impl_->texts.push_back(text);
  if (impl_->widget)
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(impl_->widget), text.c_str());
  return static_cast<int>(impl_->data.size()) - 1;
}

int ComboList::Count() const { return static_cast<int>(impl_->data.size()); }

std::string ComboList::ItemText(int index) const {
  return HasItem(index, Count()) ? impl_->texts[static_cast<std::size_t>(index)] : "";
}

std::int32_t ComboList::ItemData(int index) const {
  return HasItem(index, Count()) ? impl_->data[static_cast<std::size_t>(index)] : 0;
}

void ComboList::Select(int index) {
  if (!impl_->widget) return;
  const int chosen = ChoiceOrNone(index, Count());
  Quietly(impl_->widget, impl_.get(),
          [&] { gtk_combo_box_set_active(GTK_COMBO_BOX(impl_->widget), chosen); });
}

int ComboList::Selected() const {
  return impl_->widget ? gtk_combo_box_get_active(GTK_COMBO_BOX(impl_->widget)) : -1;
}

std::string ComboList::Text() const { return ItemText(Selected()); }
void ComboList::SetVisible(bool visible) { impl_->SetShown(visible); }
void ComboList::SetBounds(const Rect& bounds) { impl_->SetPlace(bounds); }
bool ComboList::Visible() const { return impl_->Shown(); }

// Two arrows, one over the other, each half of the control; Up and Down while it has the
// focus. A spin button of GTK brings its own entry, which the dialogs have beside it.
struct UpDown::Impl : gtk::ControlWidget {
  UpDown& owner;
  SpinState state;
  int pressedHalf = 0;  // 1 the upper arrow, -1 the lower, 0 none

  Impl(UpDown& spin, Window& parentWindow, const Rect& rect, int low, int high, int by)
      : ControlWidget(parentWindow, Made(gtk_drawing_area_new), rect),
        owner(spin),
        state(low, high, by) {
    signalData = this;
    if (!Usable()) return;
    gtk_widget_set_can_focus(widget, TRUE);
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_KEY_PRESS_MASK);
    g_signal_connect(widget, "draw", G_CALLBACK(Draw), this);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(Pressed), this);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(Released), this);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(KeyPressed), this);
    parent->AddTabStop(this, widget, false);
  }

  void Spin(int direction) {
    if (!state.Spin(direction)) return;
    if (const auto handler = owner.onChange) handler();
  }

  static void Arrow(cairo_t* cr, double left, double top, double width, double height, bool up) {
    const double cx = left + width / 2, cy = top + height / 2;
    const double half = std::max(std::min(width, height) / 4, 1.5);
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
      const bool pressed = impl->pressedHalf == (part == 0 ? 1 : -1);
      gtk::SetSourceColor(cr, pressed ? Rgb(200, 200, 200) : DialogFaceColor());
      cairo_rectangle(cr, 0, top, width, half);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
      cairo_set_line_width(cr, 1);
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
    if (event->button != 1 || event->type != GDK_BUTTON_PRESS) return FALSE;
    impl->pressedHalf = event->y < gtk_widget_get_allocated_height(widget) / 2.0 ? 1 : -1;
    gtk_widget_queue_draw(widget);
    impl->Spin(impl->pressedHalf);
    return TRUE;
  }

  static gboolean Released(GtkWidget* widget, GdkEventButton*, gpointer data) {
    static_cast<Impl*>(data)->pressedHalf = 0;
    gtk_widget_queue_draw(widget);
    return TRUE;
  }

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

UpDown::UpDown(Window& parent, const Rect& bounds, int minimum, int maximum, int step)
    : impl_(std::make_unique<Impl>(*this, parent, bounds, minimum, maximum, step)) {}

UpDown::~UpDown() = default;

void UpDown::SetValue(int value) {
  impl_->state.Set(value);
  if (impl_->widget) gtk_widget_queue_draw(impl_->widget);
}

int UpDown::Value() const { return impl_->state.Value(); }
int UpDown::Minimum() const { return impl_->state.Minimum(); }
int UpDown::Maximum() const { return impl_->state.Maximum(); }
void UpDown::SetVisible(bool visible) { impl_->SetShown(visible); }
void UpDown::SetBounds(const Rect& bounds) { impl_->SetPlace(bounds); }
bool UpDown::Visible() const { return impl_->Shown(); }

struct Frame::Impl : gtk::ControlWidget {
  Impl(Window& parentWindow, const Rect& rect, const std::string& caption)
      : ControlWidget(parentWindow, Make(caption), rect) {
    signalData = this;
  }

  static GtkWidget* Make(const std::string& caption) {
    if (!gtk::EnsureToolkit()) return nullptr;
    GtkWidget* frame = gtk_frame_new(nullptr);
    GtkWidget* label = gtk_label_new_with_mnemonic(gtk::Mnemonic(caption).c_str());
    gtk_frame_set_label_widget(GTK_FRAME(frame), label);
    gtk_widget_show(label);
    return frame;
  }
};

Frame::Frame(Window& parent, const Rect& bounds, const std::string& caption)
    : impl_(std::make_unique<Impl>(parent, bounds, caption)) {}

Frame::~Frame() = default;

void Frame::SetVisible(bool visible) { impl_->SetShown(visible); }
void Frame::SetBounds(const Rect& bounds) { impl_->SetPlace(bounds); }
bool Frame::Visible() const { return impl_->Shown(); }

GtkWidget* gtk::NativeHandle(const TextBox& box) { return NativeSide::Of(box).widget; }
GtkWidget* gtk::NativeHandle(const CheckBox& box) { return NativeSide::Of(box).widget; }
GtkWidget* gtk::NativeHandle(const ComboList& list) { return NativeSide::Of(list).widget; }
GtkWidget* gtk::NativeHandle(const UpDown& spin) { return NativeSide::Of(spin).widget; }

}  // namespace platform
