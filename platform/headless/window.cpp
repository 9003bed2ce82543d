// In-memory windows: their state, the registry tests look through, and injected input.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/headless/controls_impl.h"
#include "platform/headless/system.h"
#include "platform/headless/window_impl.h"
#include "platform/raster.h"

namespace platform {

namespace {

// Pairs of a window and its state, in order of creation. The constructor adds the pair and the
// destructor removes it, which is how the functions taking a Window find its Impl.
auto& Registry() { return headless::detail::TheSystem().windows; }

// A framed window's fixed frame: a thin border on each side and a caption on top.
constexpr int kFrameSide = 3;
constexpr int kCaption = 19;

int FrameWidth(const Window::Impl& window) { return window.options.framed ? 2 * kFrameSide : 0; }
// The caption and two borders make 19 + 6 = 25 pixels; an unframed window has none of it, so its
// bounds and surface agree in size.
int FrameHeight(const Window::Impl& window) {
  return window.options.framed ? kCaption + 2 * kFrameSide : 0;
}

// Where the window system would deliver a press: on the window, inside its region.
bool Hits(const Window::Impl& window, int x, int y) {
  // The coordinates are the surface's, without the frame: 0 is inside and the width itself is
  // already outside.
  if (x < 0 || y < 0 || x >= window.surface.width || y >= window.surface.height) return false;
  if (!window.region) return true;
  const auto [width, height] = *window.region;
  const raster::RowSpan span = raster::EllipseRow(width, height, y);
  // Both ends of the row's span belong to the ellipse.
  return x >= span.first && x <= span.last;
}

}  // namespace

Window::Window(const WindowOptions& options)
    : impl_(std::make_unique<Impl>()), surface_(impl_->surface) {
  impl_->options = options;
  // A window whose creation failed is still registered and usable here; Created() is what tells
  // the caller.
  impl_->created = !headless::detail::TheSystem().windowCreationFails;
  Registry().emplace_back(this, impl_.get());
  // The place's size goes to Resize as the surface's size, so the frame comes on top: a framed
  // window placed with 200 by 100 gets bounds of 206 by 125. An all-zero place leaves the window
  // empty at the origin.
  if (options.place != Rect{}) {
    Move(options.place.left, options.place.top);
    Resize(options.place.Width(), options.place.Height());
  }
  if (options.topMost) SetTopMost(true);
  // Set last, so that the constructor's own Move and Resize are not counted as changes before the
  // first show.
  impl_->made = true;
}

Window::~Window() {
  auto& windows = Registry();
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [this](const auto& entry) { return entry.first == this; }),
                windows.end());
}

void Window::ApplyShown() {
  // Never reset: once the window has shown, hiding it does not start the count again.
  if (shown_) impl_->everShown = true;
  if (shown_ && impl_->options.framed) headless::detail::FocusFirstControlOf(*this);
}
bool Window::Created() const { return impl_->created; }

namespace {
void CountChangeBeforeShown(Window::Impl& impl) {
  if (impl.made && !impl.everShown) ++impl.changesBeforeShown;
}
}  // namespace

// Keeps the size. Unlike Resize, it counts as a change even when the position stays the same.
void Window::Move(int left, int top) {
  CountChangeBeforeShown(*impl_);
  Rect& bounds = impl_->bounds;
  bounds = Rect{left, top, left + bounds.Width(), top + bounds.Height()};
}

// Takes the size of the surface and adds the frame to get the bounds, whereas SetBounds takes the
// whole rectangle and subtracts the frame. Negative sizes become 0.
void Window::Resize(int width, int height) {
  Rect& bounds = impl_->bounds;
  width = std::max(width, 0);
  height = std::max(height, 0);
  // As the system, a resize to the size the window has already changes nothing.
  if (width + FrameWidth(*impl_) != bounds.Width() || height + FrameHeight(*impl_) != bounds.Height())
    CountChangeBeforeShown(*impl_);
  bounds.right = bounds.left + width + FrameWidth(*impl_);
  bounds.bottom = bounds.top + height + FrameHeight(*impl_);
  impl_->surface.width = width;
  impl_->surface.height = height;
}

Rect Window::Bounds() const { return impl_->bounds; }

// For a framed window, 206 by 125 outside leaves a surface of 200 by 100. A rectangle smaller than
// the frame is kept as the bounds, while the surface stops at 0. It is not counted in
// changesBeforeShown.
void Window::SetBounds(const Rect& whole) {
  impl_->bounds = whole;
  impl_->surface.width = std::max(whole.Width() - FrameWidth(*impl_), 0);
  impl_->surface.height = std::max(whole.Height() - FrameHeight(*impl_), 0);
}

int Window::Dpi() const {
  // A value from ChangeDpi takes precedence over the screen's.
  if (impl_->dpi > 0) return impl_->dpi;
  const double twips = headless::detail::TheSystem().screen.twipsPerPixelY;
  // An inch has 1440 twips, so 15 twips per pixel give 96 and 12 give 120. Without a usable screen
  // value 96 stands in, which also avoids dividing by zero.
  return twips > 0 ? static_cast<int>(std::lround(1440.0 / twips)) : 96;
}

void Window::SetOuterWidth(int width) {
  // No narrower than the frame, or the surface's width below would turn negative.
  width = std::max(width, FrameWidth(*impl_));
  impl_->bounds.right = impl_->bounds.left + width;
  impl_->surface.width = width - FrameWidth(*impl_);
}

void Window::SetTitle(const std::string& title) { impl_->options.title = title; }
std::string Window::Title() const { return impl_->options.title; }
void Window::ApplyAccessibleName() { ++impl_->accessibleNameChanges; }

FontSpec Window::Font() const { return headless::detail::TheSystem().windowFont; }
int Window::PixelsPerInchY() const { return headless::detail::TheSystem().pixelsPerInchY; }

void Window::SetEllipticRegion(int width, int height) {
  impl_->region = std::make_pair(width, height);
}

// The flag is all there is of the top-most band in memory.
void Window::ApplyTopMost() { CountChangeBeforeShown(*impl_); }

Surface& Window::surface() { return surface_; }

namespace headless {

namespace detail {

// Looks the window up by address. The reference stays good as long as the window lives; a window
// not in the registry throws instead of giving a null.
Window::Impl& ImplOf(const Window& window) {
  for (const auto& [candidate, impl] : Registry())
    if (candidate == &window) return *impl;
  throw std::logic_error("not a live window");
}

// Clears the records but not the image: background and sinceErase stay, so ImageOps still returns
// what the window shows.
void ResetWindowRecords() {
  for (const auto& entry : Registry()) {
    entry.second->surface.history.clear();
    entry.second->systemMoves = 0;
  }
}

}  // namespace detail

// What makes up the present picture: the background's operations first, then those drawn over it.
// History also keeps operations that a later erase has covered, until it is reset.
std::vector<DrawOp> ImageOps(const Window& window) {
  const Surface::Impl& surface = detail::ImplOf(window).surface;
  std::vector<DrawOp> ops = surface.background;
  ops.insert(ops.end(), surface.sinceErase.begin(), surface.sinceErase.end());
  return ops;
}

const std::vector<DrawOp>& History(const Window& window) {
  return detail::ImplOf(window).surface.history;
}

void ResetHistory(const Window& window) { detail::ImplOf(window).surface.history.clear(); }

// A copy of the list, so a caller can go through it while handlers create or destroy windows.
std::vector<Window*> Windows() {
  std::vector<Window*> windows;
  for (const auto& entry : Registry()) windows.push_back(entry.first);
  return windows;
}

std::string Title(const Window& window) { return detail::ImplOf(window).options.title; }

void SetWindowFont(const FontSpec& font) { detail::TheSystem().windowFont = font; }
void SetPixelsPerInchY(int pixelsPerInch) { detail::TheSystem().pixelsPerInchY = pixelsPerInch; }

bool ShownInTaskbar(const Window& window) {
  return detail::ImplOf(window).options.showInTaskbar;
}

std::optional<std::pair<int, int>> EllipticRegion(const Window& window) {
  return detail::ImplOf(window).region;
}

// The place asked for at construction; later moves do not alter it, so it can differ from
// Bounds().
Rect MadeAt(const Window& window) { return detail::ImplOf(window).options.place; }
bool MadeTopMost(const Window& window) { return detail::ImplOf(window).options.topMost; }
int ChangesBeforeFirstShow(const Window& window) {
  return detail::ImplOf(window).changesBeforeShown;
}

void MouseDown(Window& window, MouseButton button, int x, int y) {
  if (!window.Visible() || !Hits(detail::ImplOf(window), x, y)) return;
  // Called through a copy, so a handler that replaces onMouseDown does not destroy the function it
  // is running in.
  if (const auto handler = window.onMouseDown) handler(button, x, y);
}

void MouseUp(Window& window, MouseButton button, int x, int y) {
  // The window holds the mouse from the press on, so a release anywhere reaches it.
  if (!window.Visible()) return;
  if (const auto handler = window.onMouseUp) handler(button, x, y);
}

void MouseMove(Window& window, int x, int y, bool buttonHeld) {
  if (!window.Visible() || !Hits(detail::ImplOf(window), x, y)) return;
  if (const auto handler = window.onMouseMove) handler(x, y, buttonHeld);
}

// Not tied to visibility, unlike the other mouse input: a window hidden under the pointer can
// still be told that the pointer left.
void MouseLeave(Window& window) {
  if (const auto handler = window.onMouseLeave) handler();
}

void ChangeDpi(Window& window, int dpi, const Rect& suggested) {
  // Stored before the handler runs, so that Dpi() already gives the new value inside it. With a
  // handler set, the suggested bounds are applied only if the handler does so.
  detail::ImplOf(window).dpi = dpi;
  if (const auto handler = window.onDpiChanged) handler(dpi, suggested);
  else window.SetBounds(suggested);
}

void ChangeDisplays() {
  // Goes through the windows that existed at the start. The list is taken again before each call,
  // because the pointer may be compared but not followed once its window is gone.
  for (Window* window : Windows()) {
    // A handler before it may have destroyed it.
    const std::vector<Window*> live = Windows();
    if (std::find(live.begin(), live.end(), window) == live.end()) continue;
    if (const auto handler = window->onDisplayChanged) handler();
  }
}

bool PressWindowKey(Window& window, const KeyStroke& key) {
  // A copy: the handler may replace itself, or drop the window.
  const auto handler = window.onKeyDown;
  // False for a hidden window or a missing handler, otherwise the handler's own answer.
  return window.Visible() && handler && handler(key);
}

int AccessibleNameChanges(const Window& window) {
  return detail::ImplOf(window).accessibleNameChanges;
}

void RequestClose(Window& window) {
  // With a handler, closing is its decision and the window is not hidden here.
  if (const auto handler = window.onClose) handler();
  else window.Hide();  // as the system would destroy it: nothing shows any more
}

}  // namespace headless

}  // namespace platform
