// Captions that need more room than the layout gives them: each control takes what its text
// needs, but only room no other control and no edge of its window (or its frame) holds.
#pragma once
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/types.h"

namespace platform {

class Label;
class CheckBox;
class Button;
class Frame;

// What a caption needs, measured by the backend: its width on one line, and its height when
// the control is the given width (broken into lines where it wraps).
struct CaptionNeed {
  int width = 0;
  std::function<int(int width)> heightAt;
  bool growsLeft = false;  // right-aligned: its right edge stays
};

// The control's bounds grown into free room until the caption fits: sideways first (to the
// right; one that grows left to the left first, then to the right) up to the nearest neighbour or the room's edge,
// then down as far as the next control below leaves room, measuring the height at the width
// it got, and last up as far as the control above leaves room. Bounds where the caption fits are kept; a control never shrinks.
Rect FittedCaptionBounds(const Rect& bounds, const CaptionNeed& need,
                         const std::vector<Rect>& neighbours, const Rect& room);

// One control of a form, as the fitting sees it: any control is a neighbour; those with a
// caption also grow.
class Fitted {
 public:
  Fitted(Label& label);
  Fitted(CheckBox& box);
  Fitted(Button& button);
  Fitted(Frame& frame);
  template <typename Control>
    requires(!std::is_same_v<Control, Fitted>)
  Fitted(Control& other) : bounds_([&other] { return other.Bounds(); }) {}

  // Its place now, as its neighbours see it.
  Rect Bounds() const { return bounds_(); }
  // Where its growth starts from: its place, or for a label that follows its text the
  // corner its text starts at (the text's size is what it needs, not room it holds).
  Rect Seed() const { return seed_ ? seed_() : bounds_(); }
  bool Grows() const { return static_cast<bool>(need_); }
  CaptionNeed Need() const { return need_(); }
  void Place(const Rect& bounds) const { place_(bounds); }

 private:
  template <typename Control>
  static std::function<CaptionNeed()> WrappingNeed(Control& control);
  std::function<Rect()> bounds_;
  std::function<Rect()> seed_;
  std::function<CaptionNeed()> need_;
  std::function<void(const Rect&)> place_;
};

// Fits every caption of a form laid out in the room (its client area): a control that lies
// inside another one's bounds (a frame) is kept inside that one, and the other is no
// neighbour of it. Controls are taken in the given order; each sees the others' bounds as
// they are by then.
void FitCaptions(const std::vector<Fitted>& controls, const Rect& room);

}  // namespace platform
