// Captions wider or taller than their place take free room: to the side, then down, then a
// line break, never over a neighbour or past the room's edge.
#include "platform/caption_fit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::Rect;

// A caption of one line of the given width and line height, which wraps into as many lines
// as a narrower width takes (0 line height: it never wraps, a frame's caption).
struct Row {
  std::string name;
  Rect bounds;
  int textWidth;
  int lineHeight;
  bool growsLeft;
  std::vector<Rect> neighbours;
  Rect expected;
  friend void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }
};

constexpr Rect kRoom{0, 0, 200, 100};

platform::CaptionNeed NeedOf(const Row& row) {
  platform::CaptionNeed need{row.textWidth, nullptr, row.growsLeft};
  if (row.lineHeight > 0) {
    need.heightAt = [row](int width) {
      return (row.textWidth + width - 1) / std::max(width, 1) * row.lineHeight;
    };
  }
  return need;
}

class FittedCaption : public testing::TestWithParam<Row> {};

TEST_P(FittedCaption, TakesOnlyFreeRoom) {
  const Row& row = GetParam();
  const Rect fitted = platform::FittedCaptionBounds(row.bounds, NeedOf(row), row.neighbours, kRoom);
  EXPECT_EQ(fitted, row.expected) << fitted.left << "," << fitted.top << "," << fitted.right << ","
                                  << fitted.bottom;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, FittedCaption, testing::Values(
    Row{"FitsAndStays", {10, 10, 60, 22}, 50, 12, false, {{70, 10, 90, 22}}, {10, 10, 60, 22}},
    Row{"ShorterStaysAsLaidOut", {10, 10, 60, 22}, 20, 12, false, {}, {10, 10, 60, 22}},
    Row{"GrowsRightIntoFreeRoom", {10, 10, 60, 22}, 80, 12, false, {{100, 10, 120, 22}}, {10, 10, 90, 22}},
    Row{"StopsAtTheNeighbourThenBreaksDown", {10, 10, 60, 22}, 80, 12, false, {{70, 10, 90, 22}}, {10, 10, 70, 34}},
    Row{"StopsAtTheRoomsEdge", {150, 10, 190, 22}, 80, 12, false, {}, {150, 10, 200, 34}},
    Row{"ANeighbourInOtherRowsIsNoLimit", {10, 10, 60, 22}, 80, 12, false, {{70, 30, 90, 42}}, {10, 10, 90, 22}},
    Row{"BreaksDownOnlyAsFarAsTheNextRow", {10, 10, 40, 22}, 120, 12, false, {{40, 10, 60, 22}, {10, 30, 40, 42}, {10, 0, 40, 10}}, {10, 10, 40, 30}},
    Row{"AtTheRoomsBottomBreaksUpwards", {10, 80, 60, 92}, 400, 12, false, {}, {10, 64, 200, 100}},
    Row{"RightAlignedGrowsLeft", {100, 10, 150, 22}, 80, 12, true, {{20, 10, 60, 22}}, {70, 10, 150, 22}},
    Row{"RightAlignedStopsAtTheNeighbourOnItsLeftThenGrowsRight", {100, 10, 150, 22}, 80, 12, true, {{20, 10, 90, 22}}, {90, 10, 170, 22}},
    Row{"RightAlignedHemmedInOnBothSidesBreaksDown", {100, 10, 150, 22}, 80, 12, true, {{20, 10, 90, 22}, {160, 10, 200, 22}}, {90, 10, 160, 34}},
    Row{"TallerThanItsPlaceGrowsDown", {10, 10, 60, 20}, 50, 14, false, {{10, 40, 60, 50}}, {10, 10, 60, 24}},
    Row{"ACaptionThatCannotWrapOnlyWidens", {10, 10, 60, 22}, 80, 0, false, {{70, 10, 90, 22}}, {10, 10, 70, 22}},
    Row{"NoRoomBelowGrowsUpToTheRowAbove", {10, 30, 60, 42}, 80, 12, false, {{60, 30, 90, 42}, {10, 42, 60, 60}, {10, 10, 60, 24}}, {10, 24, 60, 42}},
    Row{"NoRoomAtAllKeepsTheLayout", {10, 10, 60, 22}, 80, 12, false, {{60, 10, 90, 22}, {10, 22, 60, 40}, {10, 0, 60, 10}}, {10, 10, 60, 22}}),
    [](const testing::TestParamInfo<Row>& info) { return info.param.name; });
// clang-format on

}  // namespace
