#include "gauge/frm_main.h"

#include "app/constants.h"
#include "app/memory_sample.h"
#include "app/settings.h"
#include "platform/screen.h"
#include "platform/twips.h"

namespace tavik {

void SetTopMost(platform::Window& window, bool topMost) { window.SetTopMost(topMost); }

FrmMain::FrmMain(AppState& app)
    : app_(app),
      window_(platform::WindowOptions{.title = kGaugeWindowTitle, .smooth = true}),
      tip_(app, window_) {
  window_.surface().SetFont({kDefaultFontName, 14.25, true, false, false, false});
  window_.onClose = [this] { QueryUnload(); };
  window_.onMouseDown = [this](platform::MouseButton button, int, int) {
    // Before the drag or the menu, which start at once.
    tip_.MousePress();
    MouseDown(button);
  };
  window_.onMouseMove = [this](int x, int y, bool held) { tip_.MouseMove(x, y, held); };
  window_.onMouseLeave = [this] { tip_.MouseLeave(); };
  window_.onMouseUp = [this](platform::MouseButton button, int, int) { MouseUp(button); };
  // On a monitor of another resolution the gauge keeps the settings' pixel size: only its
  // corner follows the system's rectangle, and nothing is saved.
  window_.onDpiChanged = [this](int, const platform::Rect& suggested) {
    window_.Move(suggested.left, suggested.top);
  };
  timer_.SetInterval(2000);
  timer_.SetEnabled(true);
}

bool FrmMain::Load() {
  // Without its window the gauge cannot be built: the program is to end.
  if (!window_.Created()) return false;
  TakeSample(app_.sample);
  // Before the settings: the default cleaning size is the table's first slot.
  app_.MemClnSZList = BuildMemClnSZList(app_.sample.TotalPhys);
  app_.settings = LoadSettingsFrom(app_.IniPath, platform::GetScreenInfo(),
                                   platform::VirtualScreen(), app_.MemClnSZList[0]);
  // The limits above use the box around all monitors; a place no monitor shows is moved.
  PlaceOnAMonitor(app_.settings, platform::GetScreenInfo(), platform::Monitors());
  timer_.SetInterval(app_.settings.IntTim);  // an interval the timer refuses leaves the old one
  PrepareBuild();
  CreateForm();
  return true;
}

void FrmMain::PrepareBuild() {
  tip_.Hide();
  window_.Hide();
  window_.surface().RemoveBackground();
  window_.Resize(app_.settings.Size, app_.settings.Size);
}

void FrmMain::CreateForm() {
  const Settings& s = app_.settings;
  SetupForm();
  const double r = s.ScaleHalfWidth;
  window_.surface().SetUserScale(-r, -r, r, r);
  DrawScale();
  window_.surface().SetDrawWidth(2);
  // Each later sample only clears back to this face and draws the needle and the readout.
  window_.surface().StoreAsBackground();
  window_.Show();

  TakeSample(app_.sample);
  app_.PinPos = ComputePinPos(app_.sample.MemUse, s.ZeroPinPos);
  // The panel now shows this sample; the cycle redraws when the next one differs from it.
  lastMemUse_ = static_cast<std::int16_t>(app_.sample.MemUse);
  DrawMeter(app_.sample.MemUse, app_.PinPos);
}

void FrmMain::SetupForm() {
  const Settings& s = app_.settings;
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  window_.Move(platform::TwipsToPixels(s.Left, screen.twipsPerPixelX),
               platform::TwipsToPixels(s.Top, screen.twipsPerPixelY));
  const platform::Rect bounds = window_.Bounds();
  window_.SetEllipticRegion(bounds.Width() + 1, bounds.Height() + 1);
  window_.surface().SetBackColor(s.Color);
  if (s.Grad == 1)
    DrawGradation(s.Color & 0xFF, (s.Color >> 8) & 0xFF, (s.Color >> 16) & 0xFF);
  SetTopMost(window_, s.TopMost);
}

void FrmMain::QueryUnload() {
  const platform::Rect bounds = window_.Bounds();
  SaveSettings(app_, static_cast<float>(bounds.top), static_cast<float>(bounds.left));
  if (onUnloaded) onUnloaded();
}

}  // namespace tavik
