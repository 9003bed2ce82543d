// What a screen reader reads of the program's own widgets: drawn labels and spin arrows are
// drawing areas to the toolkit, nameless and without a value.
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/control_state.h"

namespace platform::gtk {

struct SpinFigures {
  int value = 0;
  int minimum = 0;
  int maximum = 0;
  int step = 1;
};

// A drawing area that reads as a spin button: its value, range and step as the function
// answers them at the moment of asking.
GtkWidget* NewSpinArea(std::function<SpinFigures()> figures);
// Tells listening clients that the spin area's value changed.
void AnnounceSpinValue(GtkWidget* spinArea);
// The control behind the spin area goes: a client's later question reads no figures (the
// widget may outlive it while a reference to it is held).
void ForgetSpinFigures(GtkWidget* spinArea);

// A drawing area that reads as a label, with a text of its own (SetAccessibleText).
GtkWidget* NewLabelArea();
// The text a label area gives a screen reader beside its name (a swatch's colour). Kept on
// the accessible object, which a client may hold after the widget has gone.
void SetAccessibleText(GtkWidget* labelArea, const std::string& text);

// The widget's accessible name, description and role as the dialog means them (an empty text
// leaves the toolkit's own).
void SetAccessibleName(GtkWidget* widget, const std::string& name);
void SetAccessibleDescription(GtkWidget* widget, const std::string& description);
void SetAccessibleRole(GtkWidget* widget, AtkRole role);
// The name and the description of the portable state.
void SetAccessibleFacts(GtkWidget* widget, const AccessibleState& facts);
// The label names the control, in both directions as the toolkit's own labels relate.
void RelateLabel(GtkWidget* label, GtkWidget* control);

}  // namespace platform::gtk
