// The gauge window: a round panel with a dial, a needle and a percentage readout.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/constants.h"
#include "app/state.h"
#include "gauge/gauge_tip.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace tavik {

class FrmMain {
 public:
  explicit FrmMain(AppState& app);

  // The first build: sample, size table, settings, then the gauge, its window made where
  // the settings place it. False when the build failed and the program is to end without
  // saving.
  bool Load();

  // Builds the whole gauge from the settings and shows it. The caller hides the window,
  // removes its background picture and sizes it first.
  void CreateForm();
  void SetupForm();
  void DrawGradation(int red, int green, int blue);
  void DrawScale();
  void DrawMeter(std::int32_t lngMemUse, std::int32_t intNum);
  void DrawPin(double angle, double length, std::uint32_t color);

  // Saves every setting; runs whenever the window is asked to close.
  void QueryUnload();

  // The left button drags the gauge unless its position is fixed.
  void MouseDown(platform::MouseButton button);
  // The right button's release asks for the pop-up menu.
  void MouseUp(platform::MouseButton button);
  void DragForm();
  // A key while the gauge has the focus (GaugeKeyActionFor); true when it was used.
  bool KeyDown(const platform::KeyStroke& key);
  // Moves the window to (left, top), pulled inside the work area of its monitor (pixels).
  void FitToWorkArea(int left, int top);

  // Hides the window, drops its face and gives it Size x Size pixels.
  void PrepareBuild();

  // The window is made by Load, in place; asked for before, it is made at once at 0, 0 with
  // no size.
  platform::Window& window();
  platform::Timer& timer() { return timer_; }
  platform::Timer& timerAtClMinInt() { return timerAtClMinInt_; }
  GaugeTip& tip();
  std::int16_t LastMemUse() const { return lastMemUse_; }
  void SetLastMemUse(std::int16_t memUse) { lastMemUse_ = memUse; }

  // Called after the settings are saved at a close.
  std::function<void()> onUnloaded;
  // The pop-up menu is asked for: at the pointer (the right button), or at the point (a key).
  std::function<void(std::optional<platform::Point> at)> onPopupMenu;
  // The system says the screens changed.
  std::function<void()> onDisplayChanged;

 private:
  void MakeWindow(const platform::Rect& place, bool topMost);

  AppState& app_;
  std::optional<platform::Window> window_;
  platform::Timer timer_;
  platform::Timer timerAtClMinInt_;
  std::int16_t lastMemUse_ = 0;
  std::optional<GaugeTip> tip_;
  // The first build's window stands where the settings place it, in its band already.
  bool madeInPlace_ = false;
};

void SetTopMost(platform::Window& window, bool topMost);

// The work area of the monitor that holds the rectangle, or the whole screen when the system
// cannot tell.
platform::Rect GetWorkArea(const platform::Rect& bounds);

// The left and top that put a width x height window at (left, top) inside the area, as a drop
// is pulled in: each axis once, the left or top edge first.
std::pair<int, int> FitInside(int left, int top, int width, int height,
                              const platform::Rect& area);

// Where a gauge at `bounds` stands at start (left, top): where it is while it lies mostly on
// one monitor, or when there is only one (the settings' own limits have kept it on the
// screen); else pulled into the work area of the nearest monitor, as with a monitor that is
// gone or a place in the gap between monitors of different sizes.
std::pair<int, int> StartPlace(const platform::Rect& bounds,
                               const std::vector<platform::Monitor>& monitors);

// Where a window at `bounds` goes once the screens have changed (left, top): inside the work
// area of the monitor that holds the most of it, else of the nearest, as a drop is pulled
// in; where it is when the system lists no monitor.
std::pair<int, int> BackOnAMonitor(const platform::Rect& bounds,
                                   const std::vector<platform::Monitor>& monitors);
// Moves the window there, when that is elsewhere. A dialog larger than the work area keeps
// its caption on the screen: its top and left edges go inside first.
enum class Overflow { AsADrop, CaptionShown };
void KeepOnAMonitor(platform::Window& window, Overflow overflow = Overflow::AsADrop);

// The same on the loaded settings (Top and Left in twips, Size in pixels).
void PlaceOnAMonitor(Settings& settings, const platform::ScreenInfo& screen,
                     const std::vector<platform::Monitor>& monitors);

// The gauge's rectangle in pixels as the settings give it (Top and Left in twips).
platform::Rect GaugePlace(const Settings& settings, const platform::ScreenInfo& screen);

// What a key does to the gauge while it has the focus: the context-menu key and Shift+F10
// open its menu; the arrows move it by a pixel (kGaugeKeyBigStep with Shift) unless its place
// is fixed; with Control or Alt, nothing.
struct GaugeKeyAction {
  enum class Kind { None, OpenMenu, Move };
  Kind kind = Kind::None;
  int dx = 0;
  int dy = 0;
  friend bool operator==(const GaugeKeyAction&, const GaugeKeyAction&) = default;
};
inline constexpr int kGaugeKeyBigStep = 10;
GaugeKeyAction GaugeKeyActionFor(const platform::KeyStroke& key, bool formFix);
// Where the menu opened by a key stands: the gauge's centre (screen pixels).
platform::Point GaugeMenuPoint(const platform::Rect& bounds);
// The gauge's name for assistive technology: "tavik 使用中 42%", the tip's words for the use.
std::string GaugeAccessibleName(std::int32_t memUse);

// The readout: the percentage and "%", filled on the left with blanks to four characters.
std::string ReadoutText(std::int32_t memUse);
// The window's font until the face sets its own.
inline const platform::FontSpec kGaugeStartFont{kDefaultFontName, 14.25, true, false, false, false};
// The fonts of the window, the face and the readout for these settings: the scale's and the
// readout's, and the panel name's (three quarters of its size).
platform::FontSpec ScaleFont(const Settings& s);
platform::FontSpec PanelFont(const Settings& s);
std::vector<platform::FontSpec> FaceFonts(const Settings& s);

}  // namespace tavik
