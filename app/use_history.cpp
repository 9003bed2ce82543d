#include "app/use_history.h"

#include <algorithm>
#include <cmath>

namespace tavik {

void UseHistory::Add(long long nowMs, double usePercent) {
  const long long second = nowMs / kSlotMs;
  Slot& slot = slots_[static_cast<std::size_t>(second % static_cast<long long>(kSlots))];
  if (slot.second != second) slot = Slot{second, 0, 0};
  slot.sum += static_cast<float>(std::clamp(usePercent, 0.0, 100.0));
  ++slot.count;
}

platform::TipPlot UseHistory::PlotOf(long long nowMs, int width, int height, long long gapMs,
                                     const std::vector<long long>& marks,
                                     double lineScale) const {
  platform::TipPlot plot;
  plot.width = width;
  plot.height = height;
  plot.lineScale = std::max(lineScale, 1.0);
  // The points and marks stand inside the frame the plot is drawn with.
  const int frame = static_cast<int>(std::lround(plot.lineScale));
  const int columns = width - 2 * frame;
  if (columns <= 0 || height < 2 * frame + 1) return plot;
  // Columns stand still in time, so that a plot changes only when a sample changes it: the
  // last ends after now, on a whole number of column lengths.
  const long long columnMs = std::max<long long>(kSpanMs / columns, 1);
  const long long end = (nowMs / columnMs + 1) * columnMs;
  const long long start = end - columnMs * columns;
  // The slots of the span, oldest first.
  std::vector<const Slot*> kept;
  for (const Slot& slot : slots_)
    if (slot.count != 0 && slot.second * kSlotMs >= start && slot.second * kSlotMs > nowMs - kSpanMs &&
        slot.second * kSlotMs <= nowMs)
      kept.push_back(&slot);
  std::sort(kept.begin(), kept.end(),
            [](const Slot* a, const Slot* b) { return a->second < b->second; });

  // 100 % on the centre of the first row inside the frame, 0 on the last one's.
  const double top = frame + 0.5, range = height - 2.0 * frame - 1.0;
  std::size_t at = 0;
  long long lastSample = -1;
  for (int column = 0; column < columns && at < kept.size(); ++column) {
    const long long columnEnd = start + columnMs * (column + 1);
    double sum = 0;
    std::uint64_t count = 0;
    long long first = -1, last = -1;
    for (; at < kept.size() && kept[at]->second * kSlotMs < columnEnd; ++at) {
      sum += kept[at]->sum;
      count += kept[at]->count;
      if (first < 0) first = kept[at]->second * kSlotMs;
      last = kept[at]->second * kSlotMs;
    }
    if (count == 0) continue;
    if (plot.runs.empty() || first - lastSample > gapMs) plot.runs.emplace_back();
    lastSample = last;
    const double use = sum / static_cast<double>(count);
    plot.runs.back().push_back({frame + column + 0.5, top + range * (1.0 - use / 100.0)});
  }
  for (const long long mark : marks)
    if (mark >= start && mark > nowMs - kSpanMs && mark <= nowMs)
      plot.marks.push_back(frame + static_cast<double>(mark - start) / static_cast<double>(columnMs));
  return plot;
}

}  // namespace tavik
