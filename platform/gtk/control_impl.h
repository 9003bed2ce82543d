// The part every control shares: its widget on the parent's GtkFixed, owned by a reference
// of its own, and the parent it may outlive. Internal to platform/gtk.
#pragma once
#include <gtk/gtk.h>

#include "platform/controls.h"
#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"

namespace platform::gtk {

struct ControlWidget {
  // Places the widget (may be null: no toolkit) at its pixel rectangle and shows it.
  ControlWidget(Window& parentWindow, GtkWidget* made, const Rect& at);
  ~ControlWidget();
  ControlWidget(const ControlWidget&) = delete;
  ControlWidget& operator=(const ControlWidget&) = delete;

  // A widget on a window that still lives.
  bool Usable() const;
  void SetShown(bool shown);
  // Moves and sizes the widget to a new pixel rectangle on its parent.
  void SetPlace(const Rect& at);
  // What the widget itself asks for, whatever its place: its natural width, and its least
  // height at a width.
  int NaturalWidth() const;
  int HeightAt(int width) const;

  Window::Impl* parent;
  GtkWidget* widget;
  // What the control's signal handlers were connected with; its tab stop's key too.
  void* signalData = nullptr;
};

// The widget of a label, for the controls it names.
GtkWidget* LabelWidget(Label::Impl& label);

}  // namespace platform::gtk
