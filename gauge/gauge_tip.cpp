/*
 * Fills and places the tip beside the gauge while the pointer rests on it. The hover callbacks
 * make, show and hide the tip window; a refresh refills it only while it is on the screen. Each
 * fill lists the processes, feeds that listing to the shared growth record, builds text and plot,
 * and places the window last, by the size it then has.
 */
#include "gauge/gauge_tip.h"

#include <algorithm>

#include "gauge/frm_main.h"
#include "platform/clock.h"
#include "platform/memory.h"

namespace tavik {

namespace {

// Between the gauge and its tip.
constexpr int kTipGap = 4;

// Samples further apart than this leave a gap in the plot: the gauge was hidden, or the meter
// waited for the cleaner.
long long PlotGapMs(int interval) { return 2LL * std::max(interval, 1) + 2000; }

}  // namespace

platform::Rect PlaceTip(const platform::Rect& gauge, int width, int height,
                        const platform::Rect& area) {
  int left = gauge.right + kTipGap;
  // In an area from 0 to 1920, a gauge from 1800 to 1900 and a tip 200 wide give 1904 + 200, past
  // the edge, while 1800 - 4 - 200 = 1596 fits, so the tip goes left. With room on neither side it
  // stays right and the clamp below pulls it in, over the gauge if need be.
  if (left + width > area.right && gauge.left - kTipGap - width >= area.left)
    left = gauge.left - kTipGap - width;
  left = std::max(std::min(left, area.right - width), area.left);
  const int top = std::max(std::min(gauge.top, area.bottom - height), area.top);
  return {left, top, left + width, top + height};
}

GaugeTip::GaugeTip(AppState& app, platform::Window& gauge) : app_(app), gauge_(gauge) {
  hover_.onHoverStart = [this] {
    if (!gauge_.Visible()) return;
    if (!tip_) tip_ = std::make_unique<platform::TipWindow>();
    Update();
    tip_->Show();
  };
  hover_.onHoverEnd = [this] {
    if (tip_) tip_->Hide();
  };
}

void GaugeTip::Refresh() {
  if (Shown()) Update();
}

void GaugeTip::Hide() {
  hover_.MouseLeave();
  if (tip_) tip_->Hide();
}

// Needs tip_ to exist: the hover start makes it first, and Refresh comes here only when Shown()
// has found it.
void GaugeTip::Update() {
  const long long now = platform::MonotonicMilliseconds();
  const std::vector<platform::ProcessMemory> listing = platform::ListProcesses();
  app_.growth.Take(listing, now);
  TipFigures figures{app_.sample, platform::GetMemoryDetail(), {}, LastCleaningResult()};
  figures.processes.reserve(listing.size());
  for (const platform::ProcessMemory& process : listing)
    figures.processes.push_back({process, app_.growth.ChangeOf(process)});
  const TipLines lines = TipText(figures);
  const int dpi = tip_->PixelsPerInch();
  platform::TipPlot plot =
      app_.useHistory.PlotOf(now, platform::TipPlotWidth(dpi), platform::TipPlotHeight(dpi),
                             PlotGapMs(app_.settings.IntTim), RecentCleanings(), dpi / 96.0);
  plot.afterLine = lines.headLines;
  // The text first: a plot that changed is then drawn again whole.
  tip_->SetText(lines.text);
  tip_->SetPlot(std::move(plot));
  const platform::Rect size = tip_->Bounds();
  const platform::Rect gauge = gauge_.Bounds();
  const platform::Rect place = PlaceTip(gauge, size.Width(), size.Height(), GetWorkArea(gauge));
  tip_->Move(place.left, place.top);
}

}  // namespace tavik
