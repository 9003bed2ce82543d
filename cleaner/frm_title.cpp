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

}  // namespace

FrmTitle::FrmTitle() : window_(platform::WindowOptions{kNoticeText, false, false}) {}

void FrmTitle::Show() {
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  const int width = platform::TwipsToPixels(kWidthTwips, screen.twipsPerPixelX);
  const int height = platform::TwipsToPixels(kHeightTwips, screen.twipsPerPixelY);
  window_.Resize(width, height);
  window_.Move((screen.widthPixels - width) / 2, (screen.heightPixels - height) / 2);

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
