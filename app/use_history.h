// The memory in use over the last ten minutes, from the samples the meter takes anyway, and
// its plot for the tip.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/tip_plot.h"

namespace tavik {

class UseHistory {
 public:
  static constexpr long long kSpanMs = 10 * 60 * 1000;
  // One slot a second holds the mean of that second's samples: at most kSlots slots (under
  // 10 KB) whatever the sampling interval.
  static constexpr long long kSlotMs = 1000;
  static constexpr std::size_t kSlots = kSpanMs / kSlotMs;

  // A sample's use in percent (0 ... 100) at a time of the monotonic clock.
  void Add(long long nowMs, double usePercent);

  // The plot of the span that ends now, `width` x `height` pixels with a frame a pixel wide:
  // a column a pixel wide for each pixel inside it, of kSpanMs / (width - 2) each (whole ms), fixed in time, the
  // last holding now; one point per column that holds samples of the span, at the column's
  // centre and at the mean of its samples (100 % on the centre of the first row inside the
  // frame, 0 on the last's); a run breaks where two samples lie more than `gapMs` apart (the
  // gauge was hidden, say). A mark stands at each moment of `marks` within the span, at its
  // place in its column.
  // With a lineScale above 1 the lines are heavier (TipPlot::lineScale) and the frame as
  // many whole pixels wide as it rounds to: the columns and rows stand inside that.
  platform::TipPlot PlotOf(long long nowMs, int width, int height, long long gapMs,
                           const std::vector<long long>& marks, double lineScale = 1) const;

 private:
  struct Slot {
    long long second = -1;  // kSlotMs since the clock's start; -1: empty
    float sum = 0;
    std::uint32_t count = 0;
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace tavik
