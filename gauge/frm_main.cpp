#include "gauge/frm_main.h"

#include "app/constants.h"
#include "app/memory_sample.h"
#include "app/settings.h"
#include "platform/screen.h"
#include "platform/twips.h"

namespace tavik {

void SetTopMost(platform::Window& window, bool topMost) { window.SetTopMost(topMost); }

platform::Rect GaugePlace(const Settings& settings, const platform::ScreenInfo& screen) {
  const int left = platform::TwipsToPixels(settings.Left, screen.twipsPerPixelX);
  const int top = platform::TwipsToPixels(settings.Top, screen.twipsPerPixelY);
  return {left, top, left + settings.Size, top + settings.Size};
}

FrmMain::FrmMain(AppState& app) : app_(app) { timer_.SetInterval(2000); }

void FrmMain::MakeWindow(const platform::Rect& place, bool topMost) {
  window_.emplace(platform::WindowOptions{
      .title = kGaugeWindowTitle, .smooth = true, .place = place, .topMost = topMost,
      .inSwitcher = true});
  platform::Window& window = *window_;
  tip_.emplace(app_, window);
  window.surface().SetFont(kGaugeStartFont);
  window.onClose = [this] { QueryUnload(); };
  window.onMouseDown = [this](platform::MouseButton button, int, int) {
    // Before the drag or the menu, which start at once.
    tip_->MousePress();
    MouseDown(button);
  };
  window.onMouseMove = [this](int x, int y, bool held) { tip_->MouseMove(x, y, held); };
  window.onMouseLeave = [this] { tip_->MouseLeave(); };
  window.onMouseUp = [this](platform::MouseButton button, int, int) { MouseUp(button); };
  window.onKeyDown = [this](const platform::KeyStroke& key) { return KeyDown(key); };
  // On a monitor of another resolution the gauge keeps the settings' pixel size: only its
  // corner follows the system's rectangle, and nothing is saved.
  window.onDpiChanged = [this](int, const platform::Rect& suggested) {
    window_->Move(suggested.left, suggested.top);
  };
  window.onDisplayChanged = [this] {
    if (onDisplayChanged) onDisplayChanged();
  };
}

platform::Window& FrmMain::window() {
  if (!window_) MakeWindow({}, false);
  return *window_;
}

GaugeTip& FrmMain::tip() {
  window();
  return *tip_;
}

bool FrmMain::Load() {
  TakeSample(app_.sample);
  // Before the settings: the default cleaning size is the table's first slot.
  app_.MemClnSZList = BuildMemClnSZList(app_.sample.TotalPhys);
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  app_.settings =
      LoadSettingsFrom(app_.IniPath, screen, platform::VirtualScreen(), app_.MemClnSZList[0]);
  // The limits above use the box around all monitors; a place no monitor shows is moved.
  PlaceOnAMonitor(app_.settings, screen, platform::Monitors());
  // Loaded beside the making of the window where the system takes long over fonts.
  platform::PrepareFonts(FaceFonts(app_.settings));
  if (!window_) {
    // Made where it is to stand and in its band: nothing is moved before the first showing.
    MakeWindow(GaugePlace(app_.settings, screen), app_.settings.TopMost);
    madeInPlace_ = true;
  }
  // Without its window the gauge cannot be built: the program is to end.
  if (!window_->Created()) return false;
  timer_.SetInterval(app_.settings.IntTim);  // an interval the timer refuses leaves the old one
  PrepareBuild();
  CreateForm();
  // Started once the gauge shows: its first tick comes an interval after the first face.
  timer_.SetEnabled(true);
  return true;
}

void FrmMain::PrepareBuild() {
  tip().Hide();
  platform::Window& w = window();
  w.Hide();
  w.surface().RemoveBackground();
  // Made in place, the window has its size and its image already.
  if (!madeInPlace_) w.Resize(app_.settings.Size, app_.settings.Size);
}

void FrmMain::CreateForm() {
  const Settings& s = app_.settings;
  platform::Surface& surface = window().surface();
  SetupForm();
  const double r = s.ScaleHalfWidth;
  surface.SetUserScale(-r, -r, r, r);
  DrawScale();
  surface.SetDrawWidth(2);
  // Each later sample only clears back to this face and draws the needle and the readout.
  surface.StoreAsBackground();
  window().Show();
  madeInPlace_ = false;

  TakeSample(app_.sample);
  app_.PinPos = ComputePinPos(app_.sample.MemUse, s.ZeroPinPos);
  // The panel now shows this sample; the cycle redraws when the next one differs from it.
  lastMemUse_ = static_cast<std::int16_t>(app_.sample.MemUse);
  DrawMeter(app_.sample.MemUse, app_.PinPos);
}

void FrmMain::SetupForm() {
  const Settings& s = app_.settings;
  platform::Window& w = window();
  // A window made in place stands there: a move to the same place would still go to the
  // window system.
  if (!madeInPlace_) {
    const platform::Rect place = GaugePlace(s, platform::GetScreenInfo());
    w.Move(place.left, place.top);
  }
  const platform::Rect bounds = w.Bounds();
  w.SetEllipticRegion(bounds.Width() + 1, bounds.Height() + 1);
  w.surface().SetBackColor(s.Color);
  if (s.Grad == 1)
    DrawGradation(s.Color & 0xFF, (s.Color >> 8) & 0xFF, (s.Color >> 16) & 0xFF);
  // Also when in the band already (a rebuild): the call raises the window above the others.
  if (!madeInPlace_ || w.TopMost() != s.TopMost) SetTopMost(w, s.TopMost);
}

void FrmMain::QueryUnload() {
  const platform::Rect bounds = window().Bounds();
  SaveSettings(app_, static_cast<float>(bounds.top), static_cast<float>(bounds.left));
  if (onUnloaded) onUnloaded();
}

}  // namespace tavik
