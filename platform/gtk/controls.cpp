// Labels (drawn here, over their colour or the window's image), push buttons and the
// program's icon; the dialog font and the controls' small sizes as CSS.
#include "platform/control_apply.h"
#include "platform/control_rules.h"
#include "platform/controls.h"
#include "platform/native_side.h"
#include "platform/user_acts.h"

#include <algorithm>
#include <cmath>

#include "platform/gtk/accessible.h"
#include "platform/gtk/control_impl.h"
#include "platform/gtk/native_handle.h"
#include "platform/gtk/window_impl.h"

namespace platform {

namespace gtk {

// The lambda initialises a static, so the provider goes to the screen once per process and later
// calls cost a check. It needs an open display. The font size is cut to whole points: 8.25 becomes
// 8pt. The rules reach widgets that carry the class tavik-dialog and what lies inside them.
void EnsureDialogStyle() {
  static const bool done = [] {
    EnsureFontSubstitutes();
    GtkCssProvider* provider = gtk_css_provider_new();
    // The controls keep to the pixel rectangles of the dialogs' layout: no theme minimum
    // heights or wide paddings push them out of it.
    const std::string css =
        ".tavik-dialog, .tavik-dialog * { font-family: \"" + DefaultFont().name +
        "\"; font-size: " + std::to_string(static_cast<int>(DefaultFont().sizePoints)) +
        "pt; }\n"
        ".tavik-dialog button, .tavik-dialog entry, .tavik-dialog combobox button,"
        " .tavik-dialog checkbutton { min-height: 0; min-width: 0; padding: 0 3px; }\n"
        ".tavik-dialog entry { padding: 0 2px; }\n"
        ".tavik-dialog check { min-width: 12px; min-height: 12px; margin: 0 3px 0 0; }\n"
        ".tavik-dialog combobox arrow { min-width: 10px; min-height: 10px; }\n";
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    // Application priority outranks the theme and the settings, while a user's own style sheet
    // still wins over it.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps its own reference to the provider, so the one from its making is given up
    // here.
    g_object_unref(provider);
    return true;
  }();
  (void)done;
}

// Turns a caption with & marks into GTK's underscore marks: "&Save" gives "_Save", "A && B" gives
// "A & B" and "a_b" gives "a__b". Going byte by byte does no harm to UTF-8, as neither sign occurs
// inside a longer sequence.
std::string Mnemonic(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        // Steps over the second & of a pair, which would otherwise be read as a mark for the
        // letter after it.
        ++i;
      } else {
        out += '_';
      }
    } else if (c == '_') {
      // Doubled, because GTK would take a single underscore as the mark of the next letter.
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

// Runs before the derived Impl is built: signalData is still null here, and each control sets it
// first thing in its own constructor.
ControlWidget::ControlWidget(Window& parentWindow, GtkWidget* made, const Rect& at)
    : parent(&ImplOf(parentWindow)), widget(made) {
  if (!widget) return;
  // A new widget has a floating reference. Sinking it gives this object a reference of its own, so
  // the pointer stays valid even after the window has destroyed its children.
  g_object_ref_sink(widget);
  parent->Place(widget, at);
  gtk_widget_show(widget);
}

// The derived part is already gone when this runs, so the handlers have to go before anything that
// could emit a signal.
ControlWidget::~ControlWidget() {
  if (!widget) return;
  // Finds the handlers by their data pointer alone. A handler connected with anything other than
  // signalData would stay connected and could later be called with a dead Impl.
  g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                       signalData);
  // The window may have gone first. Then its tab stops and button pointers must not be reached
  // through parent, and only the own reference is left to give up.
  if (gtk::Alive(parent)) {
    parent->RemoveTabStop(signalData);
    // The window keeps these as bare pointers, which would dangle once the widget is destroyed.
    if (parent->defaultButton == widget) parent->defaultButton = nullptr;
    if (parent->cancelButton == widget) parent->cancelButton = nullptr;
    // Takes the widget off the window's GtkFixed. Its memory stays until the last reference goes,
    // which may be one that somebody else holds.
    gtk_widget_destroy(widget);
  }
  g_object_unref(widget);
}

// The order matters: parent is followed only after Alive has answered for it.
bool ControlWidget::Usable() const { return widget && gtk::Alive(parent) && parent->fixed; }

// Asks for the widget alone, unlike SetPlace: the own reference keeps it valid when the window has
// gone.
void ControlWidget::SetShown(bool shown) {
  if (widget) gtk_widget_set_visible(widget, shown);
}

void ControlWidget::SetPlace(const Rect& at) {
  if (!Usable()) return;
  gtk_fixed_move(GTK_FIXED(parent->fixed), widget, at.left, at.top);
  // A size of -1 means "no request" to GTK, so a negative width or height is raised to 0. The
  // request is a minimum: a widget that needs more takes more, which is why the style sheet
  // removes the theme's minimum sizes.
  gtk_widget_set_size_request(widget, std::max(at.Width(), 0), std::max(at.Height(), 0));
}

namespace {

// Runs the query with the widget's place taken off its request, then puts it back.
template <typename Query>
int Unrequested(GtkWidget* widget, Query query) {
  if (!widget) return 0;
  int width = -1, height = -1;
  gtk_widget_get_size_request(widget, &width, &height);
  // A size request is a floor under what GTK reports. A button placed 200 pixels wide with a
  // caption that needs 60 would answer 200 if the request stayed.
  gtk_widget_set_size_request(widget, -1, -1);
  const int answer = query(widget);
  gtk_widget_set_size_request(widget, width, height);
  return answer;
}

}  // namespace

// Takes the widget's natural width as it is, unless the widget holds a label, as buttons and check
// boxes do: then the label's share is replaced by the measured width of its caption on one line.
int ControlWidget::NaturalWidth() const {
  return Unrequested(widget, [](GtkWidget* w) {
    int least = 0, natural = 0;
    gtk_widget_get_preferred_width(w, &least, &natural);
    GtkWidget* child = GTK_IS_BIN(w) ? gtk_bin_get_child(GTK_BIN(w)) : nullptr;
    if (!child || !GTK_IS_LABEL(child)) return natural;
    // A label that wraps asks for less than its caption on one line: the widget's own parts
    // beside it, and the caption's line as Pango lays it out, with the pixel it rounds by.
    int labelLeast = 0, labelNatural = 0;
    gtk_widget_get_preferred_width(child, &labelLeast, &labelNatural);
    // The label's text comes without the mnemonic underscores, so the layout measures what is
    // shown. It has no width set and therefore does not wrap.
    PangoLayout* layout = gtk_widget_create_pango_layout(child, gtk_label_get_text(GTK_LABEL(child)));
    int line = 0, height = 0;
    pango_layout_get_pixel_size(layout, &line, &height);
    g_object_unref(layout);
    // For example, a natural width of 90 with a label share of 60 and a caption line of 75 gives
    // 90 - 60 + 75 + 1 = 106.
    return natural - labelNatural + line + 1;
  });
}

// Answers the least height, not the natural one. The width is at least 1, because GTK reads -1 as
// "no width given".
int ControlWidget::HeightAt(int width) const {
  return Unrequested(widget, [width](GtkWidget* w) {
    int least = 0, natural = 0;
    gtk_widget_get_preferred_height_for_width(w, std::max(width, 1), &least, &natural);
    return least;
  });
}

}  // namespace gtk

namespace {

// A label's lines (LinesOf) joined by LF, which Pango breaks at (as at the separators).
std::string UnifiedBreaks(const std::string& text) {
  std::string out;
  for (const std::string_view line : LinesOf(text)) out.append(line).push_back('\n');
  // The lines "a" and "b" have grown to "a\nb\n". The last LF would count as an empty third line
  // in the measured height.
  out.pop_back();  // LinesOf gives at least one line
  return out;
}

// Breaks the layout's lines at the width: at blanks and where the line-breaking rules allow,
// unless breaking between any two characters takes fewer lines (a Japanese caption in a
// narrow place would otherwise lose a line the place has no room for).
void BreakLines(PangoLayout* layout, int width) {
  // Pango counts in units of 1/PANGO_SCALE pixel, and a width of -1 would turn wrapping off, so 1
  // pixel is the least.
  pango_layout_set_width(layout, std::max(width, 1) * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  const int byRules = pango_layout_get_line_count(layout);
  pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
  // The tie goes to the rules: 3 lines either way keeps the breaks at words, while 3 by the rules
  // and 2 by characters leaves the character breaks set above.
  if (pango_layout_get_line_count(layout) >= byRules)
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
}

}  // namespace

// Draws itself from the owner's state at each draw and keeps no copy of text or style, so a change
// needs only a redraw. The owner must live as long as the Impl.
struct Label::Impl : gtk::ControlWidget {
  Label& owner;

  Impl(Label& label, Window& parentWindow)
      : ControlWidget(parentWindow, gtk::EnsureToolkit() ? gtk::NewLabelArea() : nullptr,
                      label.state_.bounds),
        owner(label) {
    signalData = this;
    if (!widget) return;
    // A drawing area gets no button events unless it asks for them.
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(widget, "draw", G_CALLBACK(Draw), this);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(Released), this);
    if (owner.state_.style.handCursor)
      g_signal_connect(widget, "realize", G_CALLBACK(Realized), this);
    if (IsTabStop(owner.state_.style)) {
      // Focused by the keyboard only: a click opens the link and leaves the focus where it is.
      gtk_widget_set_can_focus(widget, TRUE);
      gtk_widget_add_events(widget, GDK_KEY_PRESS_MASK | GDK_FOCUS_CHANGE_MASK);
      g_signal_connect(widget, "key-press-event", G_CALLBACK(KeyPressed), this);
      g_signal_connect(widget, "focus-in-event", G_CALLBACK(FocusChanged), this);
      g_signal_connect(widget, "focus-out-event", G_CALLBACK(FocusChanged), this);
      // The key is the same pointer as signalData, by which the base destructor removes the stop
      // again.
      parent->AddTabStop(this, widget, false, true);
    }
  }

  // Gives a new layout that the caller must unref. No width is set on it: until BreakLines is
  // called, lines end only at the text's own breaks.
  PangoLayout* Layout(GtkWidget* on) const {
    PangoLayout* layout = gtk_widget_create_pango_layout(on, UnifiedBreaks(owner.state_.text).c_str());
    const FontSpec font = owner.Font();
    PangoFontDescription* description = gtk::DescriptionOf(font);
    pango_layout_set_font_description(layout, description);
    // The layout has taken a copy of the description, and below it holds its own reference to the
    // attributes, so both are released here.
    pango_font_description_free(description);
    PangoAttrList* attributes = gtk::AttributesOf(font);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
  }

  // Paints from back to front: colour or image, border, text, focus frame. A label with neither
  // colour nor image leaves its background unpainted. The result TRUE ends the handling of the
  // signal.
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    const LabelState& state = impl->owner.state_;
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    if (state.style.backColor) {
      gtk::SetSourceColor(cr, *state.style.backColor);
      cairo_paint(cr);
    } else if (gtk::Alive(impl->parent) && impl->parent->surface.image) {
      // Shifts the window's image back by the label's place, so that the part under the label
      // lines up with the rest: a label at 40, 30 shows the image from its pixel 40, 30 on.
      cairo_set_source_surface(cr, impl->parent->surface.image, -state.bounds.left,
                               -state.bounds.top);
      cairo_paint(cr);
    }
    const int edge = state.style.border ? 1 : 0;
    if (edge) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 1);
      // A line of width 1 around a half coordinate fills exactly one pixel. At a width of 100 the
      // frame runs from 0.5 to 99.5, that is through pixels 0 and 99.
      cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
      cairo_stroke(cr);
    }
    if (state.text.empty()) return TRUE;
    PangoLayout* layout = impl->Layout(widget);
    // A label that follows its text is as wide as its longest line unless it was given less
    // room: then it breaks as the others do.
    BreakLines(layout, width - 2 * edge);
    // Alignment works within the layout's width, which BreakLines has just set; without one, the
    // lines would align only with each other.
    pango_layout_set_alignment(layout, state.style.align == TextAlign::Center  ? PANGO_ALIGN_CENTER
                                       : state.style.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_LEFT);
    gtk::SetSourceColor(cr, state.style.foreColor ? *state.style.foreColor : Rgb(0, 0, 0));
    cairo_move_to(cr, edge, edge);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    if (gtk_widget_has_visible_focus(widget))
      gtk_render_focus(gtk_widget_get_style_context(widget), cr, 0, 0, width, height);
    return TRUE;
  }

  // Enter and Space, also from the keypad, count as a click. FALSE leaves any other key to the
  // handlers that come after.
  static gboolean KeyPressed(GtkWidget*, GdkEventKey* event, gpointer data) {
    const guint key = event->keyval;
    if (key != GDK_KEY_Return && key != GDK_KEY_KP_Enter && key != GDK_KEY_ISO_Enter &&
        key != GDK_KEY_space && key != GDK_KEY_KP_Space)
      return FALSE;
    UserActs::Clicked(static_cast<Impl*>(data)->owner);  // the handler may drop the label
    return TRUE;
  }

  static gboolean FocusChanged(GtkWidget* widget, GdkEventFocus*, gpointer) {
    gtk_widget_queue_draw(widget);
    return FALSE;
  }

  // Acts on the release of the first button. The click's handler may drop the label here too, so
  // impl is not touched after the call.
  static gboolean Released(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* impl = static_cast<Impl*>(data);
    if (event->button != 1) return FALSE;
    UserActs::Clicked(impl->owner);
    return TRUE;
  }

  static void Realized(GtkWidget* widget, gpointer) {
    // The cursor belongs to the GdkWindow, which exists only once the widget is realized. The
    // theme may have no cursor of that name, hence the test for null.
    GdkWindow* native = gtk_widget_get_window(widget);
    GdkCursor* hand = gdk_cursor_new_from_name(gtk_widget_get_display(widget), "pointer");
    if (native && hand) gdk_window_set_cursor(native, hand);
    if (hand) g_object_unref(hand);
  }
};

namespace native {

namespace {

void Redraw(const gtk::ControlWidget& control) {
  if (control.widget) gtk_widget_queue_draw(control.widget);
}

// The font a drawn label draws in, kept on its widget for the backend's tests to read.
void KeepFont(Label::Impl& label, const FontSpec& font) {
  if (!label.widget) return;
  PangoFontDescription* description = gtk::DescriptionOf(font);
  // The object owns the string: g_free runs when a new one replaces it or the widget is finalized.
  g_object_set_data_full(G_OBJECT(label.widget), gtk::kLabelFontKey,
                         pango_font_description_to_string(description), g_free);
  pango_font_description_free(description);
}

}  // namespace

void Place(Label::Impl& label, const Rect& bounds) { label.SetPlace(bounds); }
void Show(Label::Impl& label, bool visible) { label.SetShown(visible); }
bool HasFocus(const Label::Impl& label) { return label.widget && gtk_widget_is_focus(label.widget); }

void ShowText(Label::Impl& label, const LabelState& state) {
  if (!label.widget) return;
  // The text itself is not handed to GTK, as Draw reads it from the owner's state; the redraw is
  // all that the screen needs.
  gtk_widget_queue_draw(label.widget);
  // What a drawn label shows, kept on its widget for the backend's tests to read.
  g_object_set_data_full(G_OBJECT(label.widget), gtk::kLabelTextKey, g_strdup(state.text.c_str()),
                         g_free);
  KeepFont(label, label.owner.Font());
  // The number is packed into the pointer, so there is nothing to free. A 0 reads back as null,
  // the same as a key that was never set.
  g_object_set_data(G_OBJECT(label.widget), gtk::kLabelBorderKey,
                    GINT_TO_POINTER(state.style.border ? 1 : 0));
}

void Repaint(Label::Impl& label) { Redraw(label); }

void ShowAccessible(Label::Impl& label, const AccessibleState& facts) {
  gtk::SetAccessibleFacts(label.widget, facts);
  gtk::SetAccessibleText(label.widget, facts.value);
}

// Nothing is set for drawing, since Layout asks the owner for its font each time.
bool UseFont(Label::Impl& label, const LabelState&, const FontSpec& font) {
  KeepFont(label, font);
  Redraw(label);
  return true;
}

// Measures without a width: the widest line as the text breaks it, and the height of all lines.
// The border is not included.
std::pair<int, int> MeasureText(Label::Impl& label, const LabelState&) {
  if (!label.widget) return {0, 0};
  PangoLayout* layout = label.Layout(label.widget);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return {width, height};
}

int CaptionWidth(Label::Impl& label, const LabelState& state) {
  // One pixel of border on each side: a text 80 wide needs 82. Draw takes the same 2 off again
  // before it breaks the lines.
  return MeasureText(label, state).first + (state.style.border ? 2 : 0);
}

int CaptionHeightAt(Label::Impl& label, const LabelState& state, int width) {
  if (!label.widget) return 0;
  const int edges = state.style.border ? 2 : 0;
  PangoLayout* layout = label.Layout(label.widget);
  // Breaks at the width that Draw will use, so that the height fits the lines really drawn. With a
  // border, a width of 100 breaks at 98, and a text height of 45 gives 47. A width of 0 or less
  // measures the text unbroken.
  if (width > 0) BreakLines(layout, width - edges);
  int shown = 0, height = 0;
  pango_layout_get_pixel_size(layout, &shown, &height);
  g_object_unref(layout);
  return height + edges;
}

// A label can outlive its window; the dialog's plain colour then stands in, as the default font
// does in WindowFont.
Color WindowBackColor(const Label::Impl& label) {
  return gtk::Alive(label.parent) ? label.parent->surface.backColor : DialogFaceColor();
}

FontSpec WindowFont(const Label::Impl& label) {
  return gtk::Alive(label.parent) ? label.parent->owner.Font() : DefaultFont();
}

}  // namespace native

Label::Impl* native::Make(Label& label, Window& parent) { return new Label::Impl(label, parent); }
GtkWidget* gtk::LabelWidget(Label::Impl& label) { return label.widget; }
// Has to be defined where Impl is complete. ControlWidget's destructor is not virtual, so the
// delete must go through the Impl type itself.
void Label::Release::operator()(Impl* impl) const { delete impl; }

struct Button::Impl : gtk::ControlWidget {
  Button& owner;

  Impl(Button& button, Window& parentWindow)
      : ControlWidget(parentWindow,
                      gtk::EnsureToolkit() ? gtk_button_new_with_mnemonic(
                                                 gtk::Mnemonic(button.state_.caption).c_str())
                                           : nullptr,
                      button.state_.bounds),
        owner(button) {
    signalData = this;
    if (!Usable()) return;
    // Must come before gtk_window_set_default below, which takes only a widget that can be the
    // default. The base constructor has already put the button on the window.
    gtk_widget_set_can_default(widget, TRUE);
    // The default frame follows the focus to a push button, as a dialog's does.
    gtk_widget_set_receives_default(widget, TRUE);
    g_signal_connect(widget, "clicked", G_CALLBACK(Clicked), this);
    parent->AddTabStop(this, widget, true);
    // The window keeps one pointer per role, so a later button of the same role replaces the
    // earlier one. The base destructor clears the pointer if it still names this widget.
    if (owner.state_.role == ButtonRole::Default) {
      parent->defaultButton = widget;
      gtk_window_set_default(GTK_WINDOW(parent->window), widget);
    } else if (owner.state_.role == ButtonRole::Cancel) {
      parent->cancelButton = widget;
    }
  }

  static void Clicked(GtkButton*, gpointer data) {
    UserActs::Clicked(static_cast<Impl*>(data)->owner);
  }
};

Button::Impl* native::Make(Button& button, Window& parent) { return new Button::Impl(button, parent); }
void Button::Release::operator()(Impl* impl) const { delete impl; }

struct ProgramIcon::Impl : gtk::ControlWidget {
  Impl(ProgramIcon& icon, Window& parentWindow)
      : ControlWidget(parentWindow, gtk::EnsureToolkit() ? MakeImage(icon.state_.bounds) : nullptr,
                      icon.state_.bounds) {
    // Set although no handler is connected: the base destructor matches handlers by this pointer,
    // and null would match any that were connected without data.
    signalData = this;
  }

  // The installed icon of the program, else the theme's icon of a program.
  static GtkWidget* MakeImage(const Rect& rect) {
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    const char* name = theme && gtk_icon_theme_has_icon(theme, "tavik") ? "tavik"
                                                                         : "application-x-executable";
    GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
    // The pixel size overrides the dialog icon size given above. The shorter side counts, so a
    // place of 48 by 32 gets an icon of 32 pixels.
    gtk_image_set_pixel_size(GTK_IMAGE(image), std::min(rect.Width(), rect.Height()));
    return image;
  }
};

ProgramIcon::Impl* native::Make(ProgramIcon& icon, Window& parent) { return new ProgramIcon::Impl(icon, parent); }
void ProgramIcon::Release::operator()(Impl* impl) const { delete impl; }

namespace native {

void Place(Button::Impl& button, const Rect& bounds) { button.SetPlace(bounds); }

// The state is not needed: the button holds the caption and measures it without its size request.
int CaptionWidth(Button::Impl& button, const ButtonState&) { return button.NaturalWidth(); }
int CaptionHeightAt(Button::Impl& button, const ButtonState&, int width) {
  return button.HeightAt(width);
}
void Show(Button::Impl& button, bool visible) { button.SetShown(visible); }
void Place(ProgramIcon::Impl& icon, const Rect& bounds) { icon.SetPlace(bounds); }

void ShowAccessible(Button::Impl& button, const AccessibleState& facts) {
  gtk::SetAccessibleFacts(button.widget, facts);
}

}  // namespace native

// The pointer is lent without a new reference, and is null when the toolkit could not be started.
GtkWidget* gtk::NativeHandle(const Button& button) { return NativeSide::Of(button).widget; }

}  // namespace platform
