#include "gauge/gauge_tip.h"

#include <algorithm>
#include <cstdio>

#include "gauge/frm_main.h"
#include "platform/convert.h"
#include "platform/locale.h"

namespace tavik {

namespace {

constexpr double kMB = 1048576.0;
// Between the gauge and its tip.
constexpr int kTipGap = 4;

std::int64_t Megabytes(double bytes) {
  return static_cast<std::int64_t>(platform::RoundHalfEven(bytes / kMB));
}

std::string SignedMegabytes(std::int64_t bytes) {
  const std::int64_t mb = Megabytes(static_cast<double>(bytes));
  return (mb < 0 ? "-" : "+") + platform::FormatNumber(mb < 0 ? -mb : mb) + " MB";
}

std::string Clock(const platform::TimeOfDay& time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour, time.minute);
  return text;
}

}  // namespace

std::string TipText(const MemorySample& sample, std::vector<platform::ProcessMemory> processes,
                    const std::optional<CleaningResult>& lastCleaning) {
  const std::uint64_t used =
      sample.TotalPhys > sample.AvailPhys ? sample.TotalPhys - sample.AvailPhys : 0;
  std::string text = "使用中 " + platform::FormatNumber(Megabytes(static_cast<double>(used))) +
                     " / " +
                     platform::FormatNumber(Megabytes(static_cast<double>(sample.TotalPhys))) +
                     " MB (" + std::to_string(sample.MemUse) + "%)";

  const std::size_t shown = std::min(processes.size(), kTipProcesses);
  std::partial_sort(processes.begin(), processes.begin() + static_cast<std::ptrdiff_t>(shown),
                    processes.end(), [](const auto& a, const auto& b) {
                      if (a.residentBytes != b.residentBytes)
                        return a.residentBytes > b.residentBytes;
                      return a.name < b.name;
                    });
  for (std::size_t i = 0; i < shown; ++i)
    text += "\n" + processes[i].name + "\t" +
            platform::FormatNumber(Megabytes(static_cast<double>(processes[i].residentBytes))) +
            " MB";

  if (lastCleaning)
    text += "\n前回のｸﾘｰﾆﾝｸﾞ " +
            (lastCleaning->skippedForWantOfMemory
                 ? std::string("見送り (空きﾒﾓﾘ不足)")
                 : SignedMegabytes(lastCleaning->availChange)) +
            " (" + Clock(lastCleaning->endedAt) + ")";
  return text;
}

platform::Rect PlaceTip(const platform::Rect& gauge, int width, int height,
                        const platform::Rect& area) {
  int left = gauge.right + kTipGap;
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

void GaugeTip::Update() {
  tip_->SetText(TipText(app_.sample, platform::ListProcesses(), LastCleaningResult()));
  const platform::Rect size = tip_->Bounds();
  const platform::Rect gauge = gauge_.Bounds();
  const platform::Rect place = PlaceTip(gauge, size.Width(), size.Height(), GetWorkArea(gauge));
  tip_->Move(place.left, place.top);
}

}  // namespace tavik
