// The top-level window on GTK 3 (X11): a GtkWindow holding a GtkFixed that paints the image
// and carries the controls; its events become the Window's.
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include <gdk/gdkx.h>

#include "platform/gtk/events_impl.h"
#include "platform/gtk/native_handle.h"
#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"
#include "platform/raster.h"

namespace platform {

namespace {

std::unordered_set<const Window::Impl*>& LiveWindows() {
  static std::unordered_set<const Window::Impl*> live;
  return live;
}

// The live windows in the order they were made.
std::vector<Window::Impl*>& MadeInOrder() {
  static std::vector<Window::Impl*> order;
  return order;
}

// The frame a window manager put around the last framed window: the guess for a framed
// window that has not been shown yet.
struct FrameGuess {
  int left = 4, top = 24, right = 4, bottom = 4;
};
FrameGuess& LastFrame() {
  static FrameGuess frame;
  return frame;
}

std::optional<MouseButton> ButtonOf(guint button) {
  switch (button) {
    case 1: return MouseButton::Left;
    case 2: return MouseButton::Middle;
    case 3: return MouseButton::Right;
    default: return std::nullopt;
  }
}

constexpr guint kAnyButton = GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK;

bool OnOwnWindow(GtkWidget* widget, GdkWindow* eventWindow) {
  return eventWindow == gtk_widget_get_window(widget);
}

gboolean OnDraw(GtkWidget*, cairo_t* cr, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  impl->Paint(cr);
  impl->drawn = true;
  return FALSE;  // the controls are drawn over it
}

void CountChild(GtkWidget*, gpointer count) { ++*static_cast<int*>(count); }

gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  if (!OnOwnWindow(widget, event->window)) return FALSE;
  // A double click's extra event: the second press came as a press of its own already.
  if (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE) return FALSE;
  const auto button = ButtonOf(event->button);
  if (!button) return FALSE;
  const bool down = event->type == GDK_BUTTON_PRESS;
  if (down) {
    impl->pressButton = event->button;
    impl->pressRootX = static_cast<int>(event->x_root);
    impl->pressRootY = static_cast<int>(event->y_root);
    impl->pressTime = event->time;
  }
  // A copy: the handler may replace itself, or destroy the window.
  const auto handler = down ? impl->owner.onMouseDown : impl->owner.onMouseUp;
  if (handler) handler(*button, static_cast<int>(std::floor(event->x)), static_cast<int>(std::floor(event->y)));
  return TRUE;
}

gboolean OnMotion(GtkWidget* widget, GdkEventMotion* event, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  if (!OnOwnWindow(widget, event->window)) return FALSE;
  impl->pointerInside = true;
  const bool held = (event->state & kAnyButton) != 0;
  if (const auto handler = impl->owner.onMouseMove)
    handler(static_cast<int>(std::floor(event->x)), static_cast<int>(std::floor(event->y)), held);
  return FALSE;
}

gboolean OnLeave(GtkWidget* widget, GdkEventCrossing* event, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  // Into a control of the window is not out of it.
  if (!OnOwnWindow(widget, event->window) || event->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  if (!impl->pointerInside) return FALSE;
  impl->pointerInside = false;
  if (const auto handler = impl->owner.onMouseLeave) handler();
  return FALSE;
}

gboolean OnConfigure(GtkWidget* widget, GdkEventConfigure* event, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  if (!OnOwnWindow(widget, event->window)) return FALSE;
  ++impl->configures;
  impl->movePending = false;
  if (gtk_widget_get_mapped(widget)) impl->placed = true;
  impl->clientLeft = event->x;
  impl->clientTop = event->y;
  if (impl->options.framed && gtk_widget_get_mapped(widget)) {
    GdkRectangle frame;
    gdk_window_get_frame_extents(event->window, &frame);
    const int left = event->x - frame.x, top = event->y - frame.y;
    const int right = frame.x + frame.width - (event->x + event->width);
    const int bottom = frame.y + frame.height - (event->y + event->height);
    if (left >= 0 && top >= 0 && right >= 0 && bottom >= 0) {
      impl->framesKnown = true;
      impl->frameLeft = left, impl->frameTop = top, impl->frameRight = right,
      impl->frameBottom = bottom;
      // Without a window manager there is no frame: the guess stays for when one runs.
      if (left + top + right + bottom > 0) LastFrame() = FrameGuess{left, top, right, bottom};
    }
  }
  return FALSE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  if (const auto handler = impl->owner.onClose) {
    handler();
  } else {
    // As the system destroys a window nobody keeps: it is not created any more.
    g_signal_handlers_disconnect_by_data(impl->window, impl);
    gtk_widget_destroy(impl->window);
    g_object_unref(impl->window);
    impl->window = nullptr;
    impl->fixed = nullptr;
    impl->surface.widget = nullptr;
  }
  return TRUE;
}

// A monitor came, went or changed its size; GDK has the new layout already.
void OnDisplaysChanged(GdkScreen*, gpointer data) {
  auto& owner = static_cast<Window::Impl*>(data)->owner;
  if (const auto handler = owner.onDisplayChanged) handler();
}

// The client area shares the window's X window and, realized after it, resets that window's
// input shape to GTK's record of its own (none): the shape is given again once it is mapped.
void OnClientAreaMapped(GtkWidget*, gpointer data) { static_cast<Window::Impl*>(data)->ApplyShape(); }

// The window's scale changed (a desktop set to another scale): its image follows.
void OnScaleFactor(GObject* widget, GParamSpec*, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  impl->surface.SetScale(gtk_widget_get_scale_factor(GTK_WIDGET(widget)));
}

// A dialog's frame has a caption and a close box, nothing to minimise, maximise or resize.
void OnRealize(GtkWidget* widget, gpointer data) {
  auto* impl = static_cast<Window::Impl*>(data);
  GdkWindow* native = gtk_widget_get_window(widget);
  if (!native) return;
  // The gauge has no task-bar entry to come back from: nothing to minimise it to.
  if (!impl->options.framed) {
    gdk_window_set_functions(native, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    return;
  }
  gdk_window_set_decorations(native, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
  gdk_window_set_functions(native, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
}

// A GtkFixed whose size is its size request alone: controls placed beyond the client area
// (a pane the dialog's narrow width leaves out) are cut off there, as child windows are, and
// do not widen the window.
void RequestedWidth(GtkWidget* widget, gint* minimum, gint* natural) {
  gint width = 0;
  gtk_widget_get_size_request(widget, &width, nullptr);
  *minimum = *natural = std::max(width, 0);
}

void RequestedHeight(GtkWidget* widget, gint* minimum, gint* natural) {
  gint height = 0;
  gtk_widget_get_size_request(widget, nullptr, &height);
  *minimum = *natural = std::max(height, 0);
}

void InitClientAreaClass(gpointer klass, gpointer) {
  GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(klass);
  widgetClass->get_preferred_width = RequestedWidth;
  widgetClass->get_preferred_height = RequestedHeight;
}

GType ClientAreaType() {
  static const GType type = g_type_register_static_simple(
      GTK_TYPE_FIXED, "TavikClientArea", sizeof(GtkFixedClass), InitClientAreaClass,
      sizeof(GtkFixed), nullptr, static_cast<GTypeFlags>(0));
  return type;
}

}  // namespace

namespace gtk {
bool Alive(const Window::Impl* window) { return window && LiveWindows().count(window) != 0; }

void CloseEveryWindow() {
  const std::vector<Window::Impl*> windows(MadeInOrder().rbegin(), MadeInOrder().rend());
  for (Window::Impl* impl : windows) {
    // A handler before may have destroyed it.
    if (!Alive(impl)) continue;
    if (const auto handler = impl->owner.onClose) handler();
  }
}
Window::Impl* Gauge() {
  for (Window::Impl* impl : MadeInOrder())
    if (!impl->options.framed && impl->window) return impl;
  return nullptr;
}
}  // namespace gtk

void Window::Impl::Paint(cairo_t* cr) const {
  const Surface::Impl& image = surface;
  if (composited && regionWidth > 0 && regionHeight > 0) {
    // Transparent outside the ellipse, which the compositor blends softly.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_translate(cr, regionWidth / 2.0, regionHeight / 2.0);
    cairo_scale(cr, regionWidth / 2.0, regionHeight / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * G_PI);
    cairo_identity_matrix(cr);
    cairo_clip(cr);
  }
  if (image.image) {
    cairo_set_source_surface(cr, image.image, 0, 0);
  } else {
    gtk::SetSourceColor(cr, image.backColor);
  }
  cairo_paint(cr);
}

bool Window::Impl::PaintsDirectly() const {
  if (!window || !fixed || !drawn || !gtk_widget_get_mapped(window)) return false;
  GdkWindow* native = gtk_widget_get_window(fixed);
  if (!native || !gdk_window_is_viewable(native)) return false;
  // Controls are drawn on the same native window: GTK has to draw them over the image.
  int children = 0;
  gtk_container_foreach(GTK_CONTAINER(fixed), CountChild, &children);
  return children == 0;
}

Window::Impl::Impl(Window& outer, const WindowOptions& windowOptions)
    : owner(outer), options(windowOptions) {
  LiveWindows().insert(this);
  MadeInOrder().push_back(this);
  surface.owner = this;
  if (!gtk::EnsureToolkit()) return;
  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_object_ref(window);
  surface.SetScale(gtk_widget_get_scale_factor(window));
  GtkWindow* top = GTK_WINDOW(window);
  gtk_window_set_title(top, options.title.c_str());
  gtk_window_set_resizable(top, FALSE);
  gtk_window_set_skip_taskbar_hint(top, !options.showInTaskbar);
  // Only where a frame or the task bar shows it: naming an icon loads the icon theme (about
  // 1.6 MB resident), which a gauge out of the task bar would carry for nothing.
  if (options.framed || options.showInTaskbar) gtk_window_set_icon_name(top, "tavik");
  // The image covers the client area: no theme background under it.
  gtk_widget_set_app_paintable(window, TRUE);
  if (options.framed) {
    gtk_window_set_type_hint(top, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk::EnsureDialogStyle();
    gtk_style_context_add_class(gtk_widget_get_style_context(window), "tavik-dialog");
  } else {
    gtk_window_set_decorated(top, FALSE);
    gtk_window_set_skip_pager_hint(top, TRUE);
    // Out of the task bar, only a dialog stays in openbox's switcher, which leaves out normal
    // windows without a task-bar button (xfwm4's leaves out every window without one).
    if (options.inSwitcher) gtk_window_set_type_hint(top, GDK_WINDOW_TYPE_HINT_DIALOG);
    // Out of the pager it could not be brought to another workspace: it shows on every one.
    if (!options.showInTaskbar) gtk_window_stick(top);
    gtk_window_set_focus_on_map(top, FALSE);
    // Its place is the client area's own: no frame stands between.
    gtk_window_set_gravity(top, GDK_GRAVITY_STATIC);
    GdkScreen* screen = gtk_widget_get_screen(window);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    if (rgba && gdk_screen_is_composited(screen)) {
      gtk_widget_set_visual(window, rgba);
      composited = true;
    }
  }
  gtk_widget_add_events(window, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                    GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK |
                                    GDK_ENTER_NOTIFY_MASK | GDK_STRUCTURE_MASK);
  fixed = GTK_WIDGET(g_object_new(ClientAreaType(), nullptr));
  gtk_container_add(GTK_CONTAINER(window), fixed);
  gtk_widget_show(fixed);
  surface.widget = fixed;
  g_signal_connect(fixed, "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect_after(fixed, "map", G_CALLBACK(OnClientAreaMapped), this);
  g_signal_connect(window, "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(window, "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), this);
  g_signal_connect(window, "leave-notify-event", G_CALLBACK(OnLeave), this);
  g_signal_connect(window, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window, "delete-event", G_CALLBACK(OnDelete), this);
  g_signal_connect(window, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(window, "notify::scale-factor", G_CALLBACK(OnScaleFactor), this);
  g_signal_connect(window, "key-press-event", G_CALLBACK(gtk::OnWindowKey), this);
  screen = gtk_widget_get_screen(window);
  if (screen) {
    g_signal_connect(screen, "monitors-changed", G_CALLBACK(OnDisplaysChanged), this);
    g_signal_connect(screen, "size-changed", G_CALLBACK(OnDisplaysChanged), this);
  }
  ApplySize();
}

Window::Impl::~Impl() {
  LiveWindows().erase(this);
  std::erase(MadeInOrder(), this);
  surface.widget = nullptr;
  if (screen) g_signal_handlers_disconnect_by_data(screen, this);
  if (!window) return;
  g_signal_handlers_disconnect_by_data(window, this);
  if (fixed) g_signal_handlers_disconnect_by_data(fixed, this);
  gtk_widget_destroy(window);
  g_object_unref(window);
}

void Window::Impl::Place(GtkWidget* child, const Rect& bounds) {
  if (!fixed) return;
  gtk_fixed_put(GTK_FIXED(fixed), child, bounds.left, bounds.top);
  gtk_widget_set_size_request(child, std::max(bounds.Width(), 0), std::max(bounds.Height(), 0));
}

void Window::Impl::FrameSizes(int& left, int& top, int& right, int& bottom) const {
  if (!options.framed) {
    left = top = right = bottom = 0;
  } else if (framesKnown) {
    left = frameLeft, top = frameTop, right = frameRight, bottom = frameBottom;
  } else {
    const FrameGuess& guess = LastFrame();
    left = guess.left, top = guess.top, right = guess.right, bottom = guess.bottom;
  }
}

void Window::Impl::ApplySize() {
  if (!window) return;
  const int width = std::max(surface.width, 1), height = std::max(surface.height, 1);
  gtk_widget_set_size_request(fixed, width, height);
  gtk_window_resize(GTK_WINDOW(window), width, height);
}

namespace gtk {

cairo_region_t* EllipseRegion(int width, int height) {
  cairo_region_t* region = cairo_region_create();
  for (int y = 0; y < height; ++y) {
    const raster::RowSpan span = raster::EllipseRow(width, height, y);
    if (span.last < span.first) continue;
    const cairo_rectangle_int_t row{span.first, y, span.last - span.first + 1, 1};
    cairo_region_union_rectangle(region, &row);
  }
  return region;
}

}  // namespace gtk

void Window::Impl::ApplyShape() {
  if (!window || regionWidth < 0) return;
  cairo_region_t* region = gtk::EllipseRegion(regionWidth, regionHeight);
  gtk_widget_input_shape_combine_region(window, region);
  // With a compositor the edge is drawn soft instead of cut.
  gtk_widget_shape_combine_region(window, composited ? nullptr : region);
  cairo_region_destroy(region);
}

Window::Window(const WindowOptions& options)
    : impl_(std::make_unique<Impl>(*this, options)), surface_(impl_->surface) {
  // GTK takes the size and place at once before the first showing: nothing is moved twice.
  if (options.place != Rect{}) {
    Resize(options.place.Width(), options.place.Height());
    Move(options.place.left, options.place.top);
  }
  if (options.topMost) SetTopMost(true);
}

Window::~Window() = default;

void Window::ApplyShown() {
  GtkWidget* window = impl_->window;
  if (!window) return;
  if (!shown_) {
    gtk_widget_hide(window);
    impl_->placed = false;
    return;
  }
  const bool wasVisible = gtk_widget_get_visible(window);
  if (impl_->options.framed) {
    GtkWindow* top = GTK_WINDOW(window);
    // The program's dialog belongs to its gauge: the window manager keeps it above the gauge,
    // kept above as that may be, and gives it the focus.
    if (!gtk_window_get_transient_for(top)) {
      if (Impl* gauge = gtk::Gauge()) gtk_window_set_transient_for(top, GTK_WINDOW(gauge->window));
    }
    // At the time of the user's click or key that opened it, which focus-stealing prevention
    // weighs against the user's last act in another window.
    // The first focus as the dialog rules give it (past the links), before GTK takes the
    // first of the chain itself; shown again, the window keeps its focus.
    if (!gtk_window_get_focus(top)) impl_->FocusFirstStop();
    guint32 time = gtk_get_current_event_time();
    if (time == GDK_CURRENT_TIME && GDK_IS_X11_DISPLAY(gtk_widget_get_display(window)))
      time = gdk_x11_display_get_user_time(gtk_widget_get_display(window));
    gtk_window_present_with_time(top, time);
  } else {
    gtk_widget_show(window);
  }
  if (!wasVisible) impl_->AwaitFirstFrame();
}

namespace {

// How long a window just shown may take to be mapped by the window manager and painted.
constexpr gint64 kFirstFrameUs = 300 * 1000;

gboolean Poll(gpointer) { return G_SOURCE_CONTINUE; }

}  // namespace

// As the system paints a window it shows before the call returns (UpdateWindow): a program
// that then works without dispatching events (the cleaner's fill) still shows it painted.
void Window::Impl::AwaitFirstFrame() {
  drawn = false;
  const gint64 deadline = g_get_monotonic_time() + kFirstFrameUs;
  const guint poll = g_timeout_add(10, Poll, nullptr);
  Impl* self = this;
  while (gtk::Alive(self) && window && !drawn && !gtk::QuitRequested() &&
         g_get_monotonic_time() < deadline)
    g_main_context_iteration(nullptr, TRUE);
  g_source_remove(poll);
  if (gtk::Alive(self) && window) gdk_display_flush(gtk_widget_get_display(window));
}

bool Window::Created() const { return impl_->window != nullptr; }

void Window::Move(int left, int top) {
  int frameLeft, frameTop, frameRight, frameBottom;
  impl_->FrameSizes(frameLeft, frameTop, frameRight, frameBottom);
  impl_->clientLeft = left + frameLeft;
  impl_->clientTop = top + frameTop;
  if (!impl_->window) return;
  // Until the window manager reports the place, the place asked for is the answer.
  impl_->movePending = gtk_widget_get_mapped(impl_->window);
  gtk_window_move(GTK_WINDOW(impl_->window), left, top);
}

void Window::Resize(int width, int height) {
  impl_->surface.SetSize(std::max(width, 0), std::max(height, 0));
  impl_->ApplySize();
}

Rect Window::Bounds() const {
  // A shown window is where the X server has it: the window manager places and moves it
  // without always telling the client (openbox reports a move only at its end).
  GtkWidget* window = impl_->window;
  if (window && gtk_widget_get_mapped(window) && impl_->placed && !impl_->movePending &&
      !gtk::DisplayLost()) {
    gdk_window_get_origin(gtk_widget_get_window(window), &impl_->clientLeft, &impl_->clientTop);
  }
  int frameLeft, frameTop, frameRight, frameBottom;
  impl_->FrameSizes(frameLeft, frameTop, frameRight, frameBottom);
  return Rect{impl_->clientLeft - frameLeft, impl_->clientTop - frameTop,
              impl_->clientLeft + impl_->surface.width + frameRight,
              impl_->clientTop + impl_->surface.height + frameBottom};
}

// The client area from the frame's sizes known now, then the place.
void Window::SetBounds(const Rect& whole) {
  int frameLeft, frameTop, frameRight, frameBottom;
  impl_->FrameSizes(frameLeft, frameTop, frameRight, frameBottom);
  Resize(whole.Width() - frameLeft - frameRight, whole.Height() - frameTop - frameBottom);
  Move(whole.left, whole.top);
}

// The layout's width holds the system's fixed dialog frame, 3 pixels a side at 96 dpi: the
// client area is what lies inside that, and the window manager draws its own frame around it.
void Window::SetOuterWidth(int width) {
  const int side = impl_->options.framed ? static_cast<int>(std::lround(3 * Dpi() / 96.0)) : 0;
  Resize(std::max(width - 2 * side, 0), impl_->surface.height);
}

namespace {

// After the release: the window manager's report of where the move ended comes at once, and
// the drop is over a moment after it; without one (a press that moved nothing) at most this.
constexpr gint64 kDropReportUs = 300 * 1000;
constexpr gint64 kAfterReportUs = 40 * 1000;

GdkModifierType PointerState(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  GdkModifierType mask = static_cast<GdkModifierType>(0);
  GdkWindow* native = gtk_widget_get_window(window);
  if (pointer && native) gdk_window_get_device_position(native, pointer, nullptr, nullptr, &mask);
  return mask;
}

gboolean WakeUp(gpointer) { return G_SOURCE_CONTINUE; }

}  // namespace

// The window manager moves the window and reports no release to it: the move is over once
// the button is up and the window has stood still for a while.
void Window::BeginSystemMove() {
  Impl* impl = impl_.get();
  GtkWidget* window = impl->window;
  if (!window || !gtk_widget_get_realized(window)) return;
  if (!(PointerState(window) & GDK_BUTTON1_MASK)) return;
  gtk_window_begin_move_drag(GTK_WINDOW(window), impl->pressButton ? impl->pressButton : 1,
                             impl->pressRootX, impl->pressRootY, impl->pressTime);
  int seen = impl->configures;
  gint64 released = 0, reported = 0;
  const guint poll = g_timeout_add(10, WakeUp, nullptr);
  for (;;) {
    g_main_context_iteration(nullptr, TRUE);
    if (!gtk::Alive(impl) || !impl->window || gtk::QuitRequested()) break;
    const gint64 now = g_get_monotonic_time();
    if (PointerState(impl->window) & kAnyButton) {
      released = reported = 0;
      seen = impl->configures;
      continue;
    }
    if (!released) released = now;
    if (impl->configures != seen) {
      seen = impl->configures;
      reported = now;
    }
    if ((reported && now - reported >= kAfterReportUs) || now - released >= kDropReportUs) break;
  }
  g_source_remove(poll);
}

void Window::SetEllipticRegion(int width, int height) {
  if (width == impl_->regionWidth && height == impl_->regionHeight) return;
  impl_->regionWidth = std::max(width, 0);
  impl_->regionHeight = std::max(height, 0);
  impl_->ApplyShape();
  if (impl_->fixed) gtk_widget_queue_draw(impl_->fixed);
}

void Window::ApplyTopMost() {
  if (impl_->window) gtk_window_set_keep_above(GTK_WINDOW(impl_->window), topMost_);
}

void Window::SetTitle(const std::string& title) {
  impl_->options.title = title;
  if (impl_->window) gtk_window_set_title(GTK_WINDOW(impl_->window), title.c_str());
}

std::string Window::Title() const { return impl_->options.title; }

// ATK tells the accessibility bus of the change itself (an accessible-name property change).
void Window::ApplyAccessibleName() {
  if (!impl_->window) return;
  if (AtkObject* accessible = gtk_widget_get_accessible(impl_->window))
    atk_object_set_name(accessible, accessibleName_.c_str());
}

// The dialog font the controls are given (fontconfig substitutes where it is missing).
FontSpec Window::Font() const { return DefaultFont(); }

int Window::PixelsPerInchY() const { return static_cast<int>(std::lround(gtk::ScreenDpi())); }
// One resolution for the whole screen here; no DPI change is reported.
int Window::Dpi() const { return PixelsPerInchY(); }

Surface& Window::surface() { return surface_; }

namespace gtk {

GtkWidget* NativeHandle(const Window& window) { return ImplOf(window).window; }

Color ImagePixel(const Window& window, int x, int y) {
  return ImplOf(window).surface.PixelAt(x, y);
}

}  // namespace gtk

}  // namespace platform
