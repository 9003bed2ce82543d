#include "platform/caption_fit.h"

#include <algorithm>

#include "platform/control_apply.h"
#include "platform/controls.h"

namespace platform {

namespace {

constexpr int kFrameLine = 2;  // pixels: a frame's etched line

bool RowsMeet(const Rect& a, const Rect& b) { return a.top < b.bottom && b.top < a.bottom; }
bool ColumnsMeet(const Rect& a, const Rect& b) { return a.left < b.right && b.left < a.right; }
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom && inner != outer;
}

// Widens the rectangle towards the caption's width, up to the first neighbour beside it in
// its rows: a right-aligned caption to the left first (its right edge stays where it can),
// and then to the right; never narrower than the layout's width.
void Widen(Rect& at, const Rect& layout, const CaptionNeed& need,
           const std::vector<Rect>& neighbours, const Rect& room) {
  if (need.growsLeft) {
    int limit = room.left;
    for (const Rect& n : neighbours)
      if (RowsMeet(n, at) && n.right <= layout.left) limit = std::max(limit, n.right);
    at.left = std::min(layout.left, std::max(limit, at.right - need.width));
  }
  int limit = room.right;
  for (const Rect& n : neighbours)
    if (RowsMeet(n, at) && n.left >= layout.right) limit = std::min(limit, n.left);
  at.right = std::max(layout.right, std::min(limit, at.left + need.width));
}

}  // namespace

Rect FittedCaptionBounds(const Rect& bounds, const CaptionNeed& need,
                         const std::vector<Rect>& neighbours, const Rect& room) {
  const auto heightAt = [&](int width) {
    return need.heightAt ? need.heightAt(width) : bounds.Height();
  };
  if (need.width <= bounds.Width() && heightAt(bounds.Width()) <= bounds.Height()) return bounds;
  Rect at = bounds;
  Widen(at, bounds, need, neighbours, room);
  const int height = heightAt(at.Width());
  if (height <= at.Height()) return at;
  // Below, only as far as the next control in the columns it took (or the room's edge).
  int limit = room.bottom;
  for (const Rect& n : neighbours)
    if (ColumnsMeet(n, at) && n.top >= bounds.bottom) limit = std::min(limit, n.top);
  at.bottom = std::max(bounds.bottom, std::min(limit, at.top + height));
  if (at.Height() >= height) return at;
  // Still short: up, as far as the control above it leaves room.
  int ceiling = room.top;
  for (const Rect& n : neighbours)
    if (ColumnsMeet(n, at) && n.bottom <= bounds.top) ceiling = std::max(ceiling, n.bottom);
  at.top = std::min(bounds.top, std::max(ceiling, at.bottom - height));
  return at;
}

Fitted::Fitted(Label& label)
    : bounds_([&label] { return label.Bounds(); }),
      seed_([&label] {
        const Rect at = label.state_.bounds;
        if (!label.state_.style.autoSize) return at;
        return Rect{at.left, at.top, at.left,
                    at.top + native::CaptionHeightAt(*label.impl_, label.state_, 0)};
      }),
      // A label without text (a swatch, a line) has no caption to fit.
      need_(label.state_.text.empty() ? std::function<CaptionNeed()>() : [&label] {
        const bool growsLeft = label.state_.style.align == TextAlign::Right && !label.state_.style.autoSize;
        return CaptionNeed{native::CaptionWidth(*label.impl_, label.state_),
                           [&label](int width) {
                             return native::CaptionHeightAt(*label.impl_, label.state_, width);
                           },
                           growsLeft};
      }),
      // Placed as it is: a label that follows its text would take its one line again.
      place_([&label](const Rect& at) {
        label.state_.bounds = at;
        native::Place(*label.impl_, at);
      }) {}

// A check box's or a button's caption: it wraps.
template <typename Control>
std::function<CaptionNeed()> Fitted::WrappingNeed(Control& control) {
  return [&control] {
    return CaptionNeed{native::CaptionWidth(*control.impl_, control.state_), [&control](int width) {
                         return native::CaptionHeightAt(*control.impl_, control.state_, width);
                       }};
  };
}

Fitted::Fitted(CheckBox& box)
    : bounds_([&box] { return box.Bounds(); }),
      need_(WrappingNeed(box)),
      place_([&box](const Rect& at) { box.SetBounds(at); }) {}

Fitted::Fitted(Button& button)
    : bounds_([&button] { return button.Bounds(); }),
      need_(WrappingNeed(button)),
      place_([&button](const Rect& at) { button.SetBounds(at); }) {}

Fitted::Fitted(Frame& frame)
    : bounds_([&frame] { return frame.Bounds(); }),
      need_([&frame] { return CaptionNeed{native::CaptionWidth(*frame.impl_, frame.state_), nullptr}; }),
      place_([&frame](const Rect& at) { frame.SetBounds(at); }) {}

void FitCaptions(const std::vector<Fitted>& controls, const Rect& room) {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (!controls[i].Grows()) continue;
    const Rect bounds = controls[i].Bounds();
    const Rect seed = controls[i].Seed();
    Rect within = room;
    std::vector<Rect> neighbours;
    for (std::size_t k = 0; k < controls.size(); ++k) {
      if (k == i) continue;
      const Rect other = controls[k].Bounds();
      if (Inside(bounds, other)) {
        // Its frame: it stays off the frame's lines.
        within = {std::max(within.left, other.left + kFrameLine),
                  std::max(within.top, other.top + kFrameLine),
                  std::min(within.right, other.right - kFrameLine),
                  std::min(within.bottom, other.bottom - kFrameLine)};
      } else if (!Inside(other, bounds)) {
        neighbours.push_back(other);
      }
    }
    const Rect fitted = FittedCaptionBounds(seed, controls[i].Need(), neighbours, within);
    if (fitted != bounds) controls[i].Place(fitted);
  }
}

}  // namespace platform
