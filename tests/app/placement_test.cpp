#include <gtest/gtest.h>

#include "meter_fixture.h"

namespace tavik {
namespace {

using platform::Rect;
using platform::headless::Monitor;
using testing::MeterTest;

class Placement : public MeterTest {
 protected:
  void DropAt(int left, int top) {
    platform::headless::SetDragDrop(std::make_pair(left, top));
    const int centre = app_.settings.Size / 2;  // inside the round shape
    platform::headless::MouseDown(meter_->gauge().window(), platform::MouseButton::Left, centre,
                                  centre);
  }
  std::pair<int, int> TopLeft() {
    const Rect b = meter_->gauge().window().Bounds();
    return {b.left, b.top};
  }
};

// One screen of 1024 x 768 with a task bar of 40 pixels at the bottom.
const Monitor kPrimary{{0, 0, 1024, 768}, {0, 0, 1024, 728}};

TEST_F(Placement, ADropIsPulledBackInsideTheWorkArea) {
  platform::headless::SetMonitors({kPrimary});
  Start();
  const struct {
    int left, top, expectedLeft, expectedTop;
  } drops[] = {
      {-40, 300, 0, 300},    // half off the left edge
      {1000, 300, 929, 300}, // off the right edge
      {929, 300, 929, 300},  // exactly touching the right edge
      {500, 700, 500, 633},  // over the task bar
      {500, -10, 500, 0},    // off the top
      {-500, -500, 0, 0},
      {300, 200, 300, 200},  // inside: stays
  };
  for (const auto& d : drops) {
    DropAt(d.left, d.top);
    EXPECT_EQ(TopLeft(), std::make_pair(d.expectedLeft, d.expectedTop)) << d.left << "," << d.top;
  }
}

TEST_F(Placement, AGaugeTallerThanTheWorkArea) {
  platform::headless::SetMonitors({kPrimary});
  Start("Size=768\n");
  DropAt(0, -5);
  EXPECT_EQ(TopLeft().second, 0);  // top aligned
  DropAt(0, 10);
  EXPECT_EQ(TopLeft().second, 728 - 768);  // bottom aligned, top above the area
}

TEST_F(Placement, AFixedPositionOrAnotherButtonDoesNotDrag) {
  Start("FormFix=True\n");
  const auto before = TopLeft();
  DropAt(10, 10);
  EXPECT_EQ(TopLeft(), before);
  EXPECT_EQ(platform::headless::SystemMoves(meter_->gauge().window()), 0);
  app_.settings.FormFix = false;
  platform::headless::SetDragDrop(std::make_pair(10, 10));
  platform::headless::MouseDown(meter_->gauge().window(), platform::MouseButton::Middle, 1, 1);
  EXPECT_EQ(TopLeft(), before);
  DropAt(10, 10);
  EXPECT_EQ(TopLeft(), std::make_pair(10, 10));
}

TEST_F(Placement, AFailingWorkAreaQueryFallsBackToTheWholeScreen) {
  platform::headless::SetMonitors({kPrimary});
  platform::headless::SetWorkAreaFails(true);
  Start();
  DropAt(500, 700);
  EXPECT_EQ(TopLeft(), std::make_pair(500, 673));
}

TEST_F(Placement, EachMonitorHasItsOwnWorkAreaAndAGaugeStaysOnItsMonitor) {
  const Monitor second{{1024, -200, 2304, 824}, {1024, -200, 2304, 784}};
  platform::headless::SetMonitors({kPrimary, second});
  Start();
  DropAt(2250, 760);
  EXPECT_EQ(TopLeft(), std::make_pair(2209, 689));
  DropAt(1030, -300);
  EXPECT_EQ(TopLeft(), std::make_pair(1030, -200));
  // Saved there (beyond 16-bit twips), it comes back there at the next start.
  app_.settings.Left = 0;
  EXPECT_THROW(platform::headless::RequestClose(meter_->gauge().window()),
               testing::ProgramEnded);
  meter_.reset();
  app_ = AppState{};
  Start();
  EXPECT_EQ(TopLeft(), std::make_pair(1030, -200));
  EXPECT_EQ(app_.settings.Left, 1030 * 15);
}

}  // namespace
}  // namespace tavik
