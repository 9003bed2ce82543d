// The sampling cycle and the rule of automatic cleaning.
#include "app/cleaner_launch.h"
#include "app/memory_sample.h"
#include "meter/meter.h"
#include "platform/clock.h"
#include "platform/process_list.h"

namespace tavik {

namespace {
constexpr int kMinute = 60000;
}  // namespace

bool Meter::AutomaticCleaningDue() {
  const Settings& s = app_.settings;
  return !gauge_.timerAtClMinInt().Enabled() && s.AtClnMinIntTim != 0 &&
         app_.sample.MemUse >= s.AtClnMemUse && s.AtClnMem != 0 && app_.MemClnExists;
}

void Meter::OnTimer() {
  // Off for the whole handler, a cleaning's wait included: a tick never nests in itself, and
  // the next one comes a full interval after this one ends.
  gauge_.timer().SetEnabled(false);
  if (gauge_.window().Visible()) {
    TakeSample(app_.sample);
    const long long now = platform::MonotonicMilliseconds();
    app_.useHistory.Add(now, UsePercent(app_.sample));
    MeasureCleaning(app_.sample.AvailPhys);
    if (FrmMenu* menu = loadedMenu()) menu->SetMemInfo(MemoryLine(app_.sample));
    const auto m = static_cast<std::int16_t>(app_.sample.MemUse);
    if (m != gauge_.LastMemUse()) {
      gauge_.SetLastMemUse(m);
      app_.PinPos = ComputePinPos(m, app_.settings.ZeroPinPos);
      gauge_.DrawMeter(m, app_.PinPos);
    }
    gauge_.tip().Refresh();
    // A tip on the screen lists them each tick; a hidden one leaves it to a listing a minute.
    if (!gauge_.tip().Shown() && app_.growth.Due(now))
      app_.growth.Take(platform::ListProcesses(), now);
    if (screens_.ChangedAfter(app_.settings.IntTim)) DisplaysChanged();
    if (AutomaticCleaningDue()) {
      // The hold starts first, so that a cleaner that fails to start is not retried at once.
      app_.AtClnMinIntLeft = app_.settings.AtClnMinIntTim;
      gauge_.timerAtClMinInt().SetInterval(kMinute);
      gauge_.timerAtClMinInt().SetEnabled(true);
      RunCleaner(app_.MemClnPath, app_.settings.MemClnSZ);
    }
  }
  gauge_.timer().SetEnabled(true);
}

void Meter::OnMinuteTimer() {
  app_.AtClnMinIntLeft -= 1;
  if (app_.AtClnMinIntLeft <= 0) gauge_.timerAtClMinInt().SetEnabled(false);
}

}  // namespace tavik
