// The forms on a monitor of another resolution: the dialogs take the system's rectangle and
// lay every control out again in twips at the new DPI; the gauge keeps its pixel size.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "menu/frm_menu.h"
#include "meter_fixture.h"
#include "options/frm_option.h"
#include "platform/program.h"
#include "platform/twips.h"

namespace tavik {
namespace {

namespace hl = platform::headless;
using platform::Rect;
using testing::MeterTest;

struct DpiRow {
  std::string name;
  friend void PrintTo(const DpiRow& row, std::ostream* out) { *out << row.name; }
  int dpi;
  Rect textBox;  // the options dialog's size box: 1260, 240, 855, 270 twips
  Rect upDown;   // the zero needle's spin control: 6360, 2595, 240, 255 twips
  int wideWidth;  // 7230 twips
};

std::string DpiName(const ::testing::TestParamInfo<DpiRow>& info) { return info.param.name; }

const std::vector<DpiRow> kDpiRows = {
    {"To144", 144, {126, 24, 212, 51}, {636, 260, 660, 286}, 723},
    {"To192", 192, {168, 32, 282, 68}, {848, 346, 880, 380}, 964},
    {"To120", 120, {105, 20, 176, 42}, {530, 216, 550, 237}, 602},
};

// A rectangle the size of `bounds` times the factor, at (left, top).
Rect Scaled(const Rect& bounds, double factor, int left, int top) {
  return Rect{left, top, left + static_cast<int>(bounds.Width() * factor),
              top + static_cast<int>(bounds.Height() * factor)};
}

class DpiChange : public MeterTest, public ::testing::WithParamInterface<DpiRow> {
 protected:
  void Choose(int item) {
    hl::SetMenuChooser([item](const std::vector<platform::MenuItem>&) { return item; });
    hl::MouseUp(meter_->gauge().window(), platform::MouseButton::Right, 40, 40);
  }
};

TEST_P(DpiChange, TheOptionsDialogTakesTheRectangleAndLaysItsTwipsOutAgain) {
  const DpiRow& row = GetParam();
  InstallCleaner();
  Start();
  Choose(FrmMenu::mnuOptions);
  ASSERT_NE(meter_->options(), nullptr);
  FrmOption& dialog = *meter_->options();
  platform::Window& w = dialog.window();
  EXPECT_EQ(hl::BoundsOf(*dialog.TxtFormSize), (Rect{84, 16, 141, 34}));  // at 96 first
  const Rect suggested = Scaled(w.Bounds(), row.dpi / 96.0, 30, 20);
  hl::ChangeDpi(w, row.dpi, suggested);
  EXPECT_EQ(w.Bounds(), suggested);
  EXPECT_EQ(hl::BoundsOf(*dialog.TxtFormSize), row.textBox);
  EXPECT_EQ(hl::BoundsOf(*dialog.UpDown0Pin), row.upDown);
  // Every control kind, each at its twips: form, button strip, both frames' insides.
  const double t = platform::TwipsPerPixel(row.dpi);
  EXPECT_EQ(hl::BoundsOf(*dialog.LblColor[0]), platform::TwipsRect(1260, 960, 855, 255, t));
  EXPECT_EQ(hl::BoundsOf(*dialog.cmdColor[3]), platform::TwipsRect(2280, 2040, 1335, 305, t));
  EXPECT_EQ(hl::BoundsOf(*dialog.ChkGraduation), platform::TwipsRect(2760, 240, 1095, 255, t));
  EXPECT_EQ(hl::BoundsOf(*dialog.CboIntTim), platform::TwipsRect(1260, 3120, 1695, 300, t));
  EXPECT_EQ(hl::BoundsOf(*dialog.CmdOK), platform::TwipsRect(960, 3600, 855, 375, t));
  EXPECT_EQ(hl::BoundsOf(*dialog.FraMemCl), platform::TwipsRect(4080, 120, 3015, 2175, t));
  EXPECT_EQ(hl::BoundsOf(*dialog.CboMemClSz), platform::TwipsRect(5520, 440, 1455, 300, t));
  EXPECT_EQ(hl::BoundsOf(*dialog.Line1_1), platform::TwipsRect(3990, 0, 15, 4080, t));
  // A label that follows its text keeps its corner in twips.
  const Rect name = hl::BoundsOf(*dialog.LblFormSize);
  EXPECT_EQ(name.left, platform::TwipsToPixels(120, t));
  EXPECT_EQ(name.top, platform::TwipsToPixels(260, t));
  // The extended pane's width follows the new resolution too.
  hl::Click(*dialog.ChkOptEx);
  EXPECT_EQ(w.Bounds().Width(), row.wideWidth);
  EXPECT_EQ(w.Bounds().left, 30);
}

TEST_P(DpiChange, TheAboutBoxTakesTheRectangleAndLaysItsTwipsOutAgain) {
  const DpiRow& row = GetParam();
  Start();
  Choose(FrmMenu::mnuAbout);
  ASSERT_NE(meter_->loadedMenu(), nullptr);
  platform::Window& about = meter_->loadedMenu()->window();
  const Rect suggested = Scaled(about.Bounds(), row.dpi / 96.0, 200, 100);
  hl::ChangeDpi(about, row.dpi, suggested);
  EXPECT_EQ(about.Bounds(), suggested);
  const double t = platform::TwipsPerPixel(row.dpi);
  const auto labels = hl::Labels(about);
  ASSERT_EQ(labels.size(), 4u);
  EXPECT_EQ(labels[0]->Bounds(), platform::TwipsRect(0, 0, 4335, 1575, t));
  EXPECT_EQ(labels[3]->Bounds(), platform::TwipsRect(0, 1560, 4335, 255, t));
  for (int i : {1, 2}) {  // the links follow their texts from their corners
    const Rect link = labels[i]->Bounds();
    const Rect twips = i == 1 ? platform::TwipsRect(1560, 960, 1335, 180, t)
                              : platform::TwipsRect(960, 1275, 2415, 180, t);
    EXPECT_EQ(link.left, twips.left) << i;
    EXPECT_EQ(link.top, twips.top) << i;
  }
  ASSERT_EQ(hl::Icons(about).size(), 1u);
  EXPECT_EQ(hl::BoundsOf(*hl::Icons(about)[0]), platform::TwipsRect(120, 120, 480, 480, t));
  ASSERT_EQ(hl::Buttons(about).size(), 1u);
  EXPECT_EQ(hl::BoundsOf(*hl::Buttons(about)[0]), platform::TwipsRect(0, 1800, 4335, 495, t));
}

TEST_P(DpiChange, TheGaugeKeepsItsPixelSizeTakesTheCornerAndSavesNothing) {
  const DpiRow& row = GetParam();
  Start("Size=150\r\nLeft=1500\r\nTop=1500\r\n");
  platform::Window& gauge = meter_->gauge().window();
  const Rect before = gauge.Bounds();
  ASSERT_EQ(before.Width(), 150);
  const std::string file = ReadFile(PathIn("tavik.ini"));
  hl::ChangeDpi(gauge, row.dpi, Scaled(before, row.dpi / 96.0, 400, 300));
  EXPECT_EQ(gauge.Bounds(), (Rect{400, 300, 550, 450}));
  EXPECT_EQ(app_.settings.Size, 150);
  EXPECT_EQ(ReadFile(PathIn("tavik.ini")), file);
  EXPECT_EQ(hl::EllipticRegion(gauge), std::make_pair(151, 151));
}

INSTANTIATE_TEST_SUITE_P(Forms, DpiChange, ::testing::ValuesIn(kDpiRows), DpiName);

}  // namespace
}  // namespace tavik
