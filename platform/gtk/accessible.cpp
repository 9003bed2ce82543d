// A drawing area whose accessible object is a spin button, and the names and relations of the
// program's own widgets.
#include "platform/gtk/accessible.h"

#include <gtk/gtk-a11y.h>

#include <string>
#include <utility>

namespace platform::gtk {

namespace {

// The figures hang on the widget itself, while the label's text below hangs on the accessible
// object; each reader must look on the object its writer used.
constexpr char kFiguresKey[] = "tavik-spin-figures";
constexpr char kTextKey[] = "tavik-label-text";

// The figures are fetched through the widget's function at every request and not cached, so
// assistive technology reads the present value. An accessible object can outlive its widget; it
// then answers the default figures.
SpinFigures FiguresOf(AtkValue* value) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(value));
  if (!widget) return {};
  const auto* figures = static_cast<const std::function<SpinFigures()>*>(
      g_object_get_data(G_OBJECT(widget), kFiguresKey));
  return figures && *figures ? (*figures)() : SpinFigures{};
}

std::string TextOf(AtkText* text) {
  const auto* kept = static_cast<const char*>(g_object_get_data(G_OBJECT(text), kTextKey));
  // Until SetAccessibleText has run there is no text under the key, and the label reads as empty.
  return kept ? kept : "";
}

}  // namespace

}  // namespace platform::gtk

extern "C" {

using platform::gtk::FiguresOf;
using platform::gtk::TextOf;

// GObject requires the parent's structure as the first member, in the instance and in the class
// structure alike, because pointers are cast between the two.
typedef struct {
  GtkWidgetAccessible parent;
} TavikSpinAccessible;
typedef struct {
  GtkWidgetAccessibleClass parent;
} TavikSpinAccessibleClass;

// Declared ahead because the type definition below names it before its body appears.
static void tavik_spin_accessible_value_init(AtkValueIface* iface);

G_DEFINE_TYPE_WITH_CODE(TavikSpinAccessible, tavik_spin_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, tavik_spin_accessible_value_init))

static void tavik_spin_accessible_init(TavikSpinAccessible*) {}

// The parent's initialize runs first, so the role set afterwards is the one that remains when this
// function returns.
static void tavik_spin_accessible_initialize(AtkObject* object, gpointer data) {
  ATK_OBJECT_CLASS(tavik_spin_accessible_parent_class)->initialize(object, data);
  object->role = ATK_ROLE_SPIN_BUTTON;
}

static void tavik_spin_accessible_class_init(TavikSpinAccessibleClass* klass) {
  ATK_OBJECT_CLASS(klass)->initialize = tavik_spin_accessible_initialize;
}

// The caller hands over a GValue not yet initialised; g_value_init gives it its type before the
// number is stored. The figures are integers but are passed as doubles.
static void SetInt(GValue* out, int number) {
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, number);
}

static void tavik_spin_current(AtkValue* value, GValue* out) {
  SetInt(out, FiguresOf(value).value);
}
static void tavik_spin_maximum(AtkValue* value, GValue* out) {
  SetInt(out, FiguresOf(value).maximum);
}
static void tavik_spin_minimum(AtkValue* value, GValue* out) {
  SetInt(out, FiguresOf(value).minimum);
}
static void tavik_spin_value_and_text(AtkValue* value, gdouble* number, gchar** text) {
  const int current = FiguresOf(value).value;
  // Either output may be null when the caller does not want it. The text is newly allocated and
  // belongs to the caller, who frees it.
  if (number) *number = current;
  if (text) *text = g_strdup_printf("%d", current);
}
static AtkRange* tavik_spin_range(AtkValue* value) {
  const platform::gtk::SpinFigures figures = FiguresOf(value);
  // The range is a new object that the caller owns; the null leaves it without a description.
  return atk_range_new(figures.minimum, figures.maximum, nullptr);
}
static gdouble tavik_spin_increment(AtkValue* value) { return FiguresOf(value).step; }

static void tavik_spin_accessible_value_init(AtkValueIface* iface) {
  iface->get_current_value = tavik_spin_current;
  iface->get_maximum_value = tavik_spin_maximum;
  iface->get_minimum_value = tavik_spin_minimum;
  iface->get_value_and_text = tavik_spin_value_and_text;
  iface->get_range = tavik_spin_range;
  iface->get_increment = tavik_spin_increment;
}

typedef struct {
  GtkDrawingArea parent;
} TavikSpinArea;
typedef struct {
  GtkDrawingAreaClass parent;
} TavikSpinAreaClass;

G_DEFINE_TYPE(TavikSpinArea, tavik_spin_area, GTK_TYPE_DRAWING_AREA)

static void tavik_spin_area_init(TavikSpinArea*) {}

static void tavik_spin_area_class_init(TavikSpinAreaClass* klass) {
  // This ties the two types together: gtk_widget_get_accessible on a spin area creates a
  // TavikSpinAccessible, whose value functions then find their way back to the widget.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), tavik_spin_accessible_get_type());
  gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), ATK_ROLE_SPIN_BUTTON);
}

typedef struct {
  GtkWidgetAccessible parent;
} TavikLabelAccessible;
typedef struct {
  GtkWidgetAccessibleClass parent;
} TavikLabelAccessibleClass;

static void tavik_label_accessible_text_init(AtkTextIface* iface);

G_DEFINE_TYPE_WITH_CODE(TavikLabelAccessible, tavik_label_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, tavik_label_accessible_text_init))

static void tavik_label_accessible_init(TavikLabelAccessible*) {}

static void tavik_label_accessible_initialize(AtkObject* object, gpointer data) {
  ATK_OBJECT_CLASS(tavik_label_accessible_parent_class)->initialize(object, data);
  object->role = ATK_ROLE_LABEL;
}

static void tavik_label_accessible_class_init(TavikLabelAccessibleClass* klass) {
  ATK_OBJECT_CLASS(klass)->initialize = tavik_label_accessible_initialize;
}

// Offsets in characters; an end of -1 is the text's end.
static gchar* tavik_label_text(AtkText* text, gint start, gint end) {
  const std::string whole = TextOf(text);
  const glong count = g_utf8_strlen(whole.c_str(), -1);
  // Offsets are brought into range before the cut. For "Größe", 5 characters in 7 bytes, an end of
  // -1 becomes 5, and a request for 3 to 9 becomes 3 to 5 and gives "ße".
  if (end < 0 || end > count) end = static_cast<gint>(count);
  if (start < 0) start = 0;
  // Even the empty answer is allocated, since the caller frees whatever it gets.
  if (start >= end) return g_strdup("");
  return g_utf8_substring(whole.c_str(), start, end);
}

static gint tavik_label_character_count(AtkText* text) {
  // Counts characters, not bytes, to agree with the offsets tavik_label_text takes.
  return static_cast<gint>(g_utf8_strlen(TextOf(text).c_str(), -1));
}

static void tavik_label_accessible_text_init(AtkTextIface* iface) {
  iface->get_text = tavik_label_text;
  iface->get_character_count = tavik_label_character_count;
}

typedef struct {
  GtkDrawingArea parent;
} TavikLabelArea;
typedef struct {
  GtkDrawingAreaClass parent;
} TavikLabelAreaClass;

G_DEFINE_TYPE(TavikLabelArea, tavik_label_area, GTK_TYPE_DRAWING_AREA)

static void tavik_label_area_init(TavikLabelArea*) {}

static void tavik_label_area_class_init(TavikLabelAreaClass* klass) {
  // Without this the area would get the accessible type of its parent class, which lacks the text
  // functions above.
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), tavik_label_accessible_get_type());
  gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), ATK_ROLE_LABEL);
}

}  // extern "C"

namespace platform::gtk {

GtkWidget* NewSpinArea(std::function<SpinFigures()> figures) {
  GtkWidget* area = GTK_WIDGET(g_object_new(tavik_spin_area_get_type(), nullptr));
  // The function is moved to the heap and owned by the widget: GObject calls the deleter when the
  // widget is finalised or the key is set again. Whatever the function captures must live until
  // then or until ForgetSpinFigures.
  g_object_set_data_full(G_OBJECT(area), kFiguresKey,
                         new std::function<SpinFigures()>(std::move(figures)), [](gpointer data) {
                           delete static_cast<std::function<SpinFigures()>*>(data);
                         });
  return area;
}

GtkWidget* NewLabelArea() { return GTK_WIDGET(g_object_new(tavik_label_area_get_type(), nullptr)); }

void SetAccessibleText(GtkWidget* labelArea, const std::string& text) {
  if (!labelArea) return;
  // Stored on the accessible object, where TextOf looks for it. The text is copied, so the
  // caller's string may go, and g_free releases the former copy when a new one is set.
  if (AtkObject* object = gtk_widget_get_accessible(labelArea))
    g_object_set_data_full(G_OBJECT(object), kTextKey, g_strdup(text.c_str()), g_free);
}

void ForgetSpinFigures(GtkWidget* spinArea) {
  // Setting null runs the deleter given in NewSpinArea, so the function is destroyed at once.
  // Later requests find no function and get default figures, which lets the owner of the figures
  // go before the widget does.
  if (spinArea) g_object_set_data(G_OBJECT(spinArea), kFiguresKey, nullptr);
}

void AnnounceSpinValue(GtkWidget* spinArea) {
  if (!spinArea) return;
  AtkObject* object = gtk_widget_get_accessible(spinArea);
  if (!object) return;
  // The cast needs an accessible object with the value interface, so the widget must come from
  // NewSpinArea.
  const SpinFigures figures = FiguresOf(ATK_VALUE(object));
  gchar* text = g_strdup_printf("%d", figures.value);
  // The new value is told in two ways, by the signal carrying number and text and by the
  // property's notification below, so a listener to either hears of it. The text is freed once the
  // emission has returned.
  g_signal_emit_by_name(object, "value-changed", static_cast<gdouble>(figures.value), text);
  g_free(text);
  g_object_notify(G_OBJECT(object), "accessible-value");
}

void SetAccessibleName(GtkWidget* widget, const std::string& name) {
  // An empty name changes nothing: a name given earlier stays, and so does whatever GTK answers by
  // itself. Descriptions are treated alike.
  if (!widget || name.empty()) return;
  if (AtkObject* object = gtk_widget_get_accessible(widget))
    atk_object_set_name(object, name.c_str());
}

void SetAccessibleDescription(GtkWidget* widget, const std::string& description) {
  if (!widget || description.empty()) return;
  if (AtkObject* object = gtk_widget_get_accessible(widget))
    atk_object_set_description(object, description.c_str());
}

void SetAccessibleRole(GtkWidget* widget, AtkRole role) {
  if (!widget) return;
  if (AtkObject* object = gtk_widget_get_accessible(widget)) atk_object_set_role(object, role);
}

// Passes on the name and the description only; the value among the facts does not reach the widget
// from here.
void SetAccessibleFacts(GtkWidget* widget, const AccessibleState& facts) {
  SetAccessibleName(widget, facts.name);
  SetAccessibleDescription(widget, facts.description);
}

void RelateLabel(GtkWidget* label, GtkWidget* control) {
  if (!label || !control) return;
  AtkObject* labelObject = gtk_widget_get_accessible(label);
  AtkObject* controlObject = gtk_widget_get_accessible(control);
  if (!labelObject || !controlObject) return;
  // ATK keeps each relation on one object only, so both directions are added: from the control a
  // screen reader finds its label, and from the label its control.
  atk_object_add_relationship(controlObject, ATK_RELATION_LABELLED_BY, labelObject);
  atk_object_add_relationship(labelObject, ATK_RELATION_LABEL_FOR, controlObject);
}

}  // namespace platform::gtk
