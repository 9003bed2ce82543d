/*
 * Builds the gauge's pop-up menu, runs its commands and keeps the About box. The constructor makes
 * the box and its controls once, from a layout in twips; Load fills in the version and memory
 * texts, so it has to come before the box is shown, and Unload merely hides it. ShowPopup builds
 * the items from the current settings and hands the choice to RunCommand, which acts on the shared
 * settings, the gauge or the box.
 */
#include "menu/frm_menu.h"

#include <vector>

#include "app/cleaner_launch.h"
#include "app/constants.h"
#include "platform/caption_fit.h"
#include "platform/convert.h"
#include "platform/locale.h"
#include "platform/menu.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/twips.h"

namespace tavik {

using platform::TwipsRect;
using platform::TwipsToPixels;

namespace {

constexpr char kAboutTitle[] = "バージョン情報";
constexpr double kAboutWidth = 4320;  // twips: the client area
constexpr double kAboutHeight = 2280;
constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
constexpr platform::Color kLinkBlue = platform::Rgb(0, 0, 255);

platform::LabelStyle LinkStyle() {
  platform::LabelStyle style;
  style.foreColor = kLinkBlue;
  style.backColor = kWhite;
  style.font = platform::FontSpec{"ＭＳ Ｐゴシック", 9, false, false, false, true};
  style.align = platform::TextAlign::Center;
  style.autoSize = true;
  style.handCursor = true;
  return style;
}

// Halves go to the even neighbour: 1536 bytes are 1.5 and give 2, and 2560 bytes are 2.5 and also
// give 2.
std::string Kilobytes(std::uint64_t bytes) {
  return platform::FormatNumber(
      static_cast<std::int64_t>(platform::RoundHalfEven(static_cast<double>(bytes) / 1024)));
}

}  // namespace

std::string MemoryLine(const MemorySample& sample) {
  return "Total : " + Kilobytes(sample.TotalPhys) + "KB  Free : " + Kilobytes(sample.AvailPhys) +
         "KB";
}

std::string VersionText() {
  return std::string("\r") + kProductTitle + "  Version " + kVersion + "\r\r" + kCopyright;
}

// The About box's controls in pixels at the twips per pixel.
struct AboutPlaces {
  platform::Rect verInfo, icon, mail, url, memInfo, ok;
};

AboutPlaces AboutPlacesAt(double twipsPerPixel) {
  const auto at = [twipsPerPixel](double left, double top, double width, double height) {
    return TwipsRect(left, top, width, height, twipsPerPixel);
  };
  // The values are matched to the fields by position, so both orders must change together. Stacked
  // boxes overlap by 15 twips, one pixel at 96 DPI: the version box ends at 1575 and the memory
  // line starts at 1560, which ends at 1815 while OK starts at 1800.
  return {at(0, 0, 4335, 1575),   at(120, 120, 480, 480),  at(1560, 960, 1335, 180),
          at(960, 1275, 2415, 180), at(0, 1560, 4335, 255), at(0, 1800, 4335, 495)};
}

// The callbacks capture this, so the object must stay at its address while the window can call
// them. The DPI handler follows the control pointers, which are filled further down.
FrmMenu::FrmMenu(AppState& app, FrmMain& gauge)
    : app_(app), gauge_(gauge), window_(platform::WindowOptions{kAboutTitle, false, true}) {
  const double twipsPerPixel = platform::TwipsPerPixel(window_.Dpi());
  window_.Resize(TwipsToPixels(kAboutWidth, twipsPerPixel), TwipsToPixels(kAboutHeight, twipsPerPixel));
  window_.onClose = [this] { Unload(); };
  // Escape closes the box as OK does; the box has no cancel button to press.
  window_.onKeyDown = [this](const platform::KeyStroke& key) {
    if (key.key != platform::WindowKey::Escape || key.control || key.alt) return false;
    Unload();
    return true;
  };
  // On a monitor of another resolution: the system's place, and every control's twips anew.
  window_.onDpiChanged = [this](int dpi, const platform::Rect& suggested) {
    window_.SetBounds(suggested);
    const AboutPlaces places = AboutPlacesAt(platform::TwipsPerPixel(dpi));
    lblVerInfo_->SetBounds(places.verInfo);
    imgIcon_->SetBounds(places.icon);
    lblMail_->SetBounds(places.mail);
    lblURL_->SetBounds(places.url);
    lblMemInfo_->SetBounds(places.memInfo);
    cmdOk_->SetBounds(places.ok);
    // Comes last, since the rectangles set above undo any room the captions were given at the
    // former resolution.
    FitCaptions();
  };

  const AboutPlaces places = AboutPlacesAt(twipsPerPixel);

  platform::LabelStyle verStyle;
  verStyle.backColor = kWhite;
  verStyle.border = true;
  verStyle.align = platform::TextAlign::Center;
  lblVerInfo_ = std::make_unique<platform::Label>(window_, places.verInfo, verStyle);
  imgIcon_ = std::make_unique<platform::ProgramIcon>(window_, places.icon);
  lblMail_ = std::make_unique<platform::Label>(window_, places.mail, LinkStyle());
  lblURL_ = std::make_unique<platform::Label>(window_, places.url, LinkStyle());
  // On the dialog's face, apart from the white version box above it.
  platform::LabelStyle memStyle;
  memStyle.backColor = platform::DialogFaceColor();
  memStyle.align = platform::TextAlign::Center;
  lblMemInfo_ = std::make_unique<platform::Label>(window_, places.memInfo, memStyle);
  cmdOk_ = std::make_unique<platform::Button>(window_, places.ok, "OK", true);

  lblMail_->SetText(kMakerMail);
  lblURL_->SetText(kMakerWeb);
  // A link that cannot be opened (no mail program, no browser) is not reported.
  lblMail_->onClick = [this] { platform::OpenLink("mailto:" + lblMail_->Text()); };
  // The text is read at the click, so the link opened is the one the label shows at that moment.
  lblURL_->onClick = [this] { platform::OpenLink(lblURL_->Text()); };
  cmdOk_->onClick = [this] { Unload(); };
}

// Captions the layout's rectangles are too small for (the face in use is wider) take the
// free room they need.
void FrmMenu::FitCaptions() {
  const double twipsPerPixel = platform::TwipsPerPixel(window_.Dpi());
  platform::FitCaptions({*lblVerInfo_, *imgIcon_, *lblMail_, *lblURL_, *lblMemInfo_, *cmdOk_},
                        {0, 0, TwipsToPixels(kAboutWidth, twipsPerPixel),
                         TwipsToPixels(kAboutHeight, twipsPerPixel)});
}

void FrmMenu::Load() {
  lblVerInfo_->SetText(VersionText());
  lblMemInfo_->SetText(MemoryLine(app_.sample));
  // Fitted after both texts are set, since the room a caption needs depends on its text.
  FitCaptions();
  loaded_ = true;
  centrePending_ = true;
}

void FrmMenu::Unload() {
  window_.Hide();
  loaded_ = false;
}

void FrmMenu::SetMemInfo(const std::string& text) { lblMemInfo_->SetText(text); }

void FrmMenu::ShowPopup(std::optional<platform::Point> at) {
  const Settings& s = app_.settings;
  // Each item sits at the index of its Item value, which is what lets the chosen index be cast
  // straight back to an Item below. A new command needs a larger vector as well as a new enum
  // value.
  std::vector<platform::MenuItem> items(7);
  items[mnuTop] = {.caption = "常に手前に表示(&T)", .checked = s.TopMost, .checkable = true};
  items[mnuFix] = {.caption = "位置固定(&F)", .checked = s.FormFix, .checkable = true};
  items[mnuMemCl] = {"ﾒﾓﾘｸﾘｰﾆﾝｸﾞ(&C)", false, app_.MemClnExists && s.MemClnSZ != 0};
  items[mnuOptions] = {"設定(&O)"};
  items[mnuAbout] = {"ﾊﾞｰｼﾞｮﾝ情報(&A)"};
  items[mnuDummy] = {"-", false, true, true};
  items[mnuQuit] = {"終了(&X)"};
  if (auto chosen = platform::ShowPopupMenu(gauge_.window(), items, at))
    RunCommand(static_cast<Item>(*chosen));
}

void FrmMenu::RunCommand(Item item) {
  Settings& s = app_.settings;
  switch (item) {
    case mnuTop:
      s.TopMost = !s.TopMost;
      SetTopMost(gauge_.window(), s.TopMost);
      break;
    case mnuFix:
      // Nothing has to be applied to the window: MouseDown and KeyDown read the setting at each
      // press.
      s.FormFix = !s.FormFix;
      break;
    case mnuMemCl:
      // The gauge stays on the screen and usable; only sampling pauses.
      gauge_.timer().SetEnabled(false);
      RunCleaner(app_.MemClnPath, s.MemClnSZ);
      gauge_.timer().SetEnabled(true);
      break;
    case mnuOptions:
      if (onOptions) onOptions();
      break;
    case mnuAbout:
      // The box is centred at the first showing after a Load; later ones leave it where the user
      // moved it.
      if (centrePending_) window_.CentreOnScreen();
      centrePending_ = false;
      window_.Show();
      break;
    case mnuDummy:
      break;
    case mnuQuit:
      // Quitting takes the same path as closing the gauge: the settings are saved, then onUnloaded
      // runs, which StartMeter has set to end the program.
      gauge_.QueryUnload();
      break;
  }
}

}  // namespace tavik
