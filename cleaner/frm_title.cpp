#include "cleaner/frm_title.h"

#include "platform/events.h"
#include "platform/screen.h"
#include "platform/twips.h"

namespace sorbela {

namespace {

constexpr double kWidthTwips = 2040;
constexpr double kHeightTwips = 225;
constexpr platform::Color kRed = platform::Rgb(255, 0, 0);
constexpr platform::Color kYellow = platform::Rgb(255, 255, 0);

// The strip's place, centred on the screen as it is now.
platform::Rect NoticePlace() {
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  const int width = platform::TwipsToPixels(kWidthTwips, screen.twipsPerPixelX);
  const int height = platform::TwipsToPixels(kHeightTwips, screen.twipsPerPixelY);
  const int left = (screen.widthPixels - width) / 2;
  const int top = (screen.heightPixels - height) / 2;
  return platform::Rect{left, top, left + width, top + height};
}

}  // namespace

// Made where it will show: a move and a resize of the window cost milliseconds under Wine.
// Above other windows, as the gauge is: one in the centre would hide it.
FrmTitle::FrmTitle()
    : window_(platform::WindowOptions{.title = kNoticeText, .place = NoticePlace(), .topMost = true}) {}

void FrmTitle::Show() {
  const platform::Rect place = NoticePlace();
  const int width = place.Width();
  const int height = place.Height();
  // Only a screen that changed since the window was made moves it.
  if (window_.Bounds() != place) {
    window_.Resize(width, height);
    window_.Move(place.left, place.top);
  }

  platform::Surface& surface = window_.surface();
  // The label is a little larger than the window, so its red is all that shows.
  surface.SetBackColor(kRed);
  surface.SetForeColor(kYellow);
  surface.SetFont({"ＭＳ Ｐゴシック", 9.75, true, false, false, false});
  surface.SetCurrentPos((width - surface.TextWidth(kNoticeText)) / 2, 0);
  surface.Print(kNoticeText);

  window_.Show();
  platform::PumpEvents();
}

}  // namespace sorbela
