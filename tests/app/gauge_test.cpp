/*
 * Checks the gauge window by reading back the drawing operations the headless platform recorded
 * and comparing them with positions worked out here. The dial tests put settings into the shared
 * app state, build a new form from them and filter the resulting image by kind; the first-build
 * tests go through Load and a settings file instead. Memory, monitors and settings have to be set
 * before the build, because the build itself takes a sample and draws the needle. Texts, marks and
 * the needle are placed in tenths of the window's size, with the origin at the centre and y
 * growing downwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/constants.h"
#include "app/settings.h"
#include "fixture.h"
#include "gauge/dial.h"
#include "gauge/frm_main.h"

namespace tavik {
namespace {

using platform::headless::DrawOp;
using Kind = platform::headless::DrawOp::Kind;
using testing::kMiB;

// The reader answers every key with an empty string, so LoadSettings falls back on its own
// defaults. The tests count on two of them: a size of 95 pixels and the zero at step 35.
Settings Defaults() {
  SettingsSource none;
  none.read = [](const std::string&) { return std::string(); };
  return LoadSettings(none, {1024, 768, 15, 15}, {0, 0, 1024, 768}, 16);
}

// Keeps the drawing order, which callers rely on when they index labels by value or take the last
// text as the readout.
std::vector<DrawOp> OfKind(const std::vector<DrawOp>& ops, Kind kind) {
  std::vector<DrawOp> out;
  for (const auto& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

// The headless glyph cell, in the gauge's units (Size / 10 pixels each).
double TextWidthUnits(const std::string& text, double points, int size) {
  // Points times 4/3 are pixels at 96 DPI, and a cell is half as wide as it is high. "MEM" at 10
  // points is 3 * 13.33 / 2 = 20 pixels, or 20 / 9.5 = 2.105 units on a gauge of 95.
  return text.size() * points * 4 / 3 / 2 / (size / 10.0);
}
double TextHeightUnits(double points, int size) { return points * 4 / 3 / (size / 10.0); }

class Gauge : public testing::HeadlessTest {
 protected:
  // Builds the gauge as a rebuild would, from the given settings.
  void Build(const Settings& settings) {
    app_.settings = settings;
    // The old form, if there is one, is destroyed only after the new one has been constructed, so
    // both exist for a moment.
    form_ = std::make_unique<FrmMain>(app_);
    form_->PrepareBuild();
    form_->CreateForm();
  }
  // The picture as it stands, with the stored face under the latest needle and readout. History
  // differs: it lists the calls made since it was last reset.
  std::vector<DrawOp> Image() const { return platform::headless::ImageOps(form_->window()); }

  // Labels drawn by the face: the texts "0" to "10".
  std::vector<DrawOp> Labels(const std::vector<DrawOp>& ops) const {
    std::vector<DrawOp> labels;
    // The digit test drops "MEM" and the readouts padded with spaces; "100%" starts with a digit
    // and needs the '%' test. A panel name starting with a digit would be counted as a label.
    for (const auto& op : OfKind(ops, Kind::Text))
      if (!op.text.empty() && std::isdigit(static_cast<unsigned char>(op.text[0])) &&
          op.text.find('%') == std::string::npos)
        labels.push_back(op);
    return labels;
  }

  // Declared before form_ and so destroyed after it: the form is constructed on this state.
  AppState app_;
  std::unique_ptr<FrmMain> form_;
};

TEST_F(Gauge, FirstBuildPlacesShapesAndShowsTheWindow) {
  // No file is written at this path, so Load has to manage without one.
  app_.IniPath = PathIn("tavik.ini");
  form_ = std::make_unique<FrmMain>(app_);
  ASSERT_TRUE(form_->Load());
  platform::Window& w = form_->window();
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.TopMost());
  EXPECT_FALSE(platform::headless::ShownInTaskbar(w));
  // Centring 95 pixels on 1024 by 768 gives 464.5 and 336.5, which end up as 465 and 337.
  EXPECT_EQ(w.Bounds(), (platform::Rect{465, 337, 560, 432}));
  EXPECT_EQ(platform::headless::EllipticRegion(w), std::make_pair(96, 96));
  EXPECT_EQ(form_->timer().Interval(), 1000);
  EXPECT_TRUE(form_->timer().Enabled());
  EXPECT_FALSE(form_->timerAtClMinInt().Enabled());
  // 88 of 128 MiB in use are 68.75 %, shown as 69.
  EXPECT_EQ(app_.sample.MemUse, 69);  // 128 MiB, 40 MiB free
  // The sum 69.5 is what gets rounded. Rounding 34.5 to even first would give 34, and the needle
  // would stand at 69.
  EXPECT_EQ(app_.PinPos, 70);         // 34.5 + 35, to even
  EXPECT_EQ(form_->LastMemUse(), 69);
  EXPECT_EQ(app_.MemClnSZList[0], 16);
}

// The first build makes the window where the settings place it (in pixels) (after the correction for a
// place no monitor shows) and in its band, so that nothing is moved, resized or raised
// between its making and its first showing.
struct InPlaceRow {
  const char* name;
  const char* file;  // the settings file's lines after [Setting]; none: no file
  // An empty list leaves the headless platform's own monitors in place.
  std::vector<platform::Monitor> monitors;
  platform::Rect place;
  bool topMost;
};

class FirstBuildInPlace : public Gauge, public ::testing::WithParamInterface<InPlaceRow> {};

TEST_P(FirstBuildInPlace, MadeWhereItShowsAndInItsBand) {
  const InPlaceRow& row = GetParam();
  if (!row.monitors.empty()) platform::headless::SetMonitors(row.monitors);
  app_.IniPath = PathIn("tavik.ini");
  if (row.file) WriteFile(app_.IniPath, std::string("[Setting]\n") + row.file);
  form_ = std::make_unique<FrmMain>(app_);
  ASSERT_TRUE(form_->Load());
  const platform::Window& w = form_->window();
  // Where the window was made is compared as well as where it stands at the end, since a window
  // made elsewhere and then moved would pass the check on Bounds alone.
  EXPECT_EQ(platform::headless::MadeAt(w), row.place);
  EXPECT_EQ(platform::headless::MadeTopMost(w), row.topMost);
  EXPECT_EQ(platform::headless::ChangesBeforeFirstShow(w), 0);
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Bounds(), row.place);
  EXPECT_EQ(w.TopMost(), row.topMost);
  EXPECT_EQ(platform::headless::EllipticRegion(w),
            std::make_pair(row.place.Width() + 1, row.place.Height() + 1));
  // Every font the first face and readout draw with was named ahead, for the backends that
  // load fonts meanwhile.
  const std::vector<platform::FontSpec>& prepared = platform::headless::LastPreparedFonts();
  // The history is used rather than the final image, so that a text drawn and later cleared still
  // has its font checked.
  const std::vector<DrawOp> texts = OfKind(platform::headless::History(w), Kind::Text);
  ASSERT_FALSE(texts.empty());
  for (const DrawOp& text : texts)
    EXPECT_NE(std::find(prepared.begin(), prepared.end(), text.font), prepared.end())
        << text.text << " in " << text.font.name << " " << text.font.sizePoints;
}

const platform::Monitor kLeftMonitor{{0, 0, 1024, 768}, {0, 0, 1024, 728}};
// This monitor reaches 200 pixels higher than the left one but begins at x = 1024. A gauge at
// (500, -150) therefore lies within the height of the whole desktop and still on no monitor; only
// its top has to change, to 0.
const platform::Monitor kRaisedMonitor{{1024, -200, 2304, 824}, {1024, -200, 2304, 784}};

// The second row sets its own font name, size and style, so the check on prepared fonts also
// covers fonts that come from the settings file.
INSTANTIATE_TEST_SUITE_P(
    Gauge, FirstBuildInPlace,
    ::testing::Values(
        InPlaceRow{"NoFileCentredAndTopMost", nullptr, {}, {465, 337, 560, 432}, true},
        InPlaceRow{"PlacedSizedAndNotTopMost",
                   "TopMost=False\r\nTop=100\r\nLeft=200\r\nSize=120\r\n"
                   "FontName=Serif\r\nFontSize=11\r\nFontBold=0\r\nFontItalic=1\r\n"
                   "PanelName=Panel\r\n",
                   {},
                   {200, 100, 320, 220},
                   false},
        // Above the left monitor, in the gap beside the raised one: pulled onto the left one.
        InPlaceRow{"InTheGapPulledOntoAMonitor",
                   "Top=-150\r\nLeft=500\r\n",
                   {kLeftMonitor, kRaisedMonitor},
                   {500, 0, 595, 95},
                   true}),
    [](const ::testing::TestParamInfo<InPlaceRow>& info) { return info.param.name; });

TEST_F(Gauge, GradationDiscsRunFromThePanelColourToWhite) {
  const struct {
    std::int16_t size;
    std::uint32_t color;
    int discs;
  } cases[] = {{95, 0x000000, 49}, {30, 0x000000, 16}, {96, 0x000000, 49}, {95, 0x0000FF, 49}};
  // The radii fall by one pixel from half the size down to 0, so there is one disc more than the
  // first radius: 95 gives 47.5, taken as 48, and 49 discs; 30 gives 15 and 16 discs.
  for (const auto& c : cases) {
    Settings s = Defaults();
    s.Size = c.size;
    s.Color = c.color;
    Build(s);
    const auto discs = OfKind(Image(), Kind::Circle);
    std::vector<DrawOp> fills;
    // The scale's marks are circles too; the fill mode tells the gradation discs from them.
    for (const auto& d : discs)
      if (d.fill == platform::CircleFill::FillOnly) fills.push_back(d);
    ASSERT_EQ(static_cast<int>(fills.size()), c.discs) << c.size;
    const double half = fills.front().r;
    EXPECT_EQ(fills.front().color, c.color);
    EXPECT_EQ(fills.back().color, 0xFFFFFFu);
    EXPECT_EQ(fills.back().r, 0);
    for (std::size_t k = 0; k < fills.size(); ++k) {
      EXPECT_EQ(fills[k].r, half - k);
      EXPECT_EQ(fills[k].px, half);
      // Red is the lowest byte of a colour, so 0x0000FF is pure red. On that panel red stays at
      // 255 while green climbs; on a black one red climbs as well, reaching 127.5, rounded to 128,
      // at disc 24 of 48.
      const int red = fills[k].color & 0xFF, green = (fills[k].color >> 8) & 0xFF;
      if (c.color == 0x0000FF) {
        EXPECT_EQ(red, 255);
        EXPECT_EQ(green, std::min(255.0, std::nearbyint(k / half * 255)));
      } else {
        EXPECT_EQ(red, std::nearbyint(k / half * 255)) << k;
      }
    }
  }
}

TEST_F(Gauge, NoGradationUnlessGradIsOne) {
  // A value of 2 stands for any setting other than 0 and 1: it must not count as switched on.
  for (std::uint8_t grad : {0, 2}) {
    Settings s = Defaults();
    s.Grad = grad;
    Build(s);
    for (const auto& op : OfKind(Image(), Kind::Circle))
      EXPECT_NE(op.fill, platform::CircleFill::FillOnly);
    EXPECT_EQ(form_->window().surface().BackColor(), 0u);
  }
}

TEST_F(Gauge, ElevenLabelsFortyDotsAndTheSecondColourFromEightyPercent) {
  // A full turn of the dial has 70 steps, so this range tries each position the zero can take,
  // with 0 and 70 falling on the same spot.
  for (int zero = 0; zero <= 70; ++zero) {
    Settings s = Defaults();
    s.ZeroPinPos = static_cast<std::int16_t>(zero);
    s.FontColor1 = 0x00FF00;
    Build(s);
    const auto ops = Image();
    const auto labels = Labels(ops);
    // The counts are asserted, not just expected, because the loops below index by them.
    ASSERT_EQ(labels.size(), 11u) << zero;
    const auto dots = OfKind(ops, Kind::Pixel);
    ASSERT_EQ(dots.size(), 40u) << zero;
    for (int v = 0; v <= 10; ++v) {
      EXPECT_EQ(labels[v].text, std::to_string(v));
      EXPECT_EQ(labels[v].color, v >= 8 ? 0x00FF00u : 0xFFFFFFu) << zero << " " << v;
    }
    // Dot d lies in the gap after label d / 4. Dot 31 stands at 78 % and keeps the first colour;
    // dot 32, at 82 %, is the first one past label 8.
    for (std::size_t d = 0; d < dots.size(); ++d)  // four dots between two labels
      EXPECT_EQ(dots[d].color, d >= 32 ? 0x00FF00u : 0xFFFFFFu) << zero << " " << d;
    // Marks stand on the 4.75 ring.
    for (const auto& mark : OfKind(ops, Kind::Circle)) {
      if (mark.fill != platform::CircleFill::FillOnly) {
        EXPECT_NEAR(std::hypot(mark.x, mark.y), 4.75, 1e-9);
      }
    }
  }
}

TEST_F(Gauge, OnlyTheLabelAtStep85SitsFurtherIn) {
  const struct {
    std::int16_t zero;
    int movedLabel;  // -1: none
  } cases[] = {{35, 10}, {40, 9}, {0, -1}, {36, -1}, {60, 5}};
  // Label v stands at step zero + 5 * v. From 35, label 10 reaches step 85, and from 60 label 5
  // does; from 36 the steps run 81, 86 and miss it, and from 0 they stop at 50.
  for (const auto& c : cases) {
    Settings s = Defaults();
    s.ZeroPinPos = c.zero;
    Build(s);
    const auto labels = Labels(Image());
    ASSERT_EQ(labels.size(), 11u);
    for (int v = 0; v <= 10; ++v) {
      const double w = TextWidthUnits(labels[v].text, 10, 95), h = TextHeightUnits(10, 95);
      // A text is recorded by its upper left corner, so half its size is added to get the centre
      // that lies on the ring.
      const double cx = labels[v].x + w / 2, cy = labels[v].y + h / 2;
      const double expectedRadius = v == c.movedLabel ? 3.75 : 4.0;
      EXPECT_NEAR(std::hypot(cx, cy), expectedRadius, 1e-9) << c.zero << " " << v;
      const double theta = StepAngle(c.zero + v * 5);
      EXPECT_NEAR(cx, expectedRadius * std::cos(theta), 1e-9);
    }
  }
}

TEST_F(Gauge, DefaultDialPutsZeroAtSixOClockAndTenAboveThree) {
  Build(Defaults());
  const auto labels = Labels(Image());
  const double h = TextHeightUnits(10, 95);
  const double w0 = TextWidthUnits("0", 10, 95);
  EXPECT_NEAR(labels[0].x + w0 / 2, 0, 1e-9);
  EXPECT_NEAR(labels[0].y + h / 2, 4.0, 1e-9);
  const double w10 = TextWidthUnits("10", 10, 95);
  // A step is 360 / 70 degrees and step 0 points straight up, at -90. Label 10 is at step 85: 85 *
  // 360 / 70 - 90 = 347.14 degrees, the same as -12.857. As y grows downwards, the negative sine
  // puts it above three o'clock.
  EXPECT_NEAR(labels[10].x + w10 / 2, 3.75 * std::cos(-12.857142857 * M_PI / 180), 1e-6);
  EXPECT_NEAR(labels[10].y + h / 2, 3.75 * std::sin(-12.857142857 * M_PI / 180), 1e-6);
}

TEST_F(Gauge, CaptionAndPanelNameAreCentredOnTheVerticalAxis) {
  Settings s = Defaults();
  s.PanelName = "Vantel";
  Build(s);
  const auto texts = OfKind(Image(), Kind::Text);
  const DrawOp* mem = nullptr;
  const DrawOp* name = nullptr;
  for (const auto& t : texts) {
    if (t.text == "MEM") mem = &t;
    if (t.text == "Vantel") name = &t;
  }
  ASSERT_TRUE(mem && name);
  EXPECT_NEAR(mem->x + TextWidthUnits("MEM", 10, 95) / 2, 0, 1e-9);
  EXPECT_NEAR(mem->y + TextHeightUnits(10, 95) / 2, -1.8019, 1e-4);
  EXPECT_NEAR(name->font.sizePoints, 7.5, 1e-9);
  EXPECT_NEAR(name->x + TextWidthUnits("Vantel", 7.5, 95) / 2, 0, 1e-9);
  EXPECT_NEAR(name->y + TextHeightUnits(7.5, 95) / 2, 0.9352, 1e-4);
  EXPECT_EQ(name->color, 0xFFFFFFu);

  // An empty name must add no text operation at all, not even one with an empty text.
  s.PanelName = "";
  Build(s);
  for (const auto& t : OfKind(Image(), Kind::Text)) EXPECT_FALSE(t.text.empty());
  EXPECT_EQ(OfKind(Image(), Kind::Text).size(), 13u);  // 11 labels, MEM, the readout
}

// Four characters are a minimum, not a limit: 1000 comes out whole with five. The minus sign
// counts as one of the four.
TEST(ReadoutText, PaddedOnTheLeftToFourCharacters) {
  const std::pair<int, std::string> cases[] = {
      {0, "  0%"}, {5, "  5%"}, {55, " 55%"}, {100, "100%"}, {-5, " -5%"}, {1000, "1000%"}};
  for (const auto& [use, text] : cases) EXPECT_EQ(ReadoutText(use), text);
}

TEST_F(Gauge, EachSampleCostsOneClearOneLineAndOneText) {
  Build(Defaults());
  // Dropping the history of the build leaves only what a single sample draws. The clear brings the
  // stored face back, so no label or mark is drawn again, and the readout comes last, on top of
  // the needle.
  platform::headless::ResetHistory(form_->window());
  form_->DrawMeter(55, 62);
  const auto& history = platform::headless::History(form_->window());
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].kind, Kind::Clear);
  EXPECT_EQ(history[1].kind, Kind::Line);
  EXPECT_EQ(history[2].kind, Kind::Text);
}

TEST_F(Gauge, NeedleAndReadoutOverTheStoredFace) {
  Build(Defaults());
  const auto face = Labels(Image());
  const struct {
    std::int32_t use;
    std::int16_t step;
    std::string text;
  } cases[] = {{0, 35, "  0%"}, {100, 85, "100%"}, {55, 62, " 55%"}};
  // DrawMeter takes usage and step separately and does not derive one from the other here. The
  // pairs match a zero at 35: 55 % gives 35 + 27.5 = 62.5, to even 62.
  for (const auto& c : cases) {
    form_->DrawMeter(c.use, c.step);
    const auto ops = Image();
    EXPECT_EQ(Labels(ops).size(), face.size());  // the face came back with the clear
    const auto lines = OfKind(ops, Kind::Line);
    ASSERT_EQ(lines.size(), 1u);  // only the latest needle
    const double theta = StepAngle(c.step);
    EXPECT_NEAR(lines[0].x, 4 * std::cos(theta), 1e-9);
    EXPECT_NEAR(lines[0].y, 4 * std::sin(theta), 1e-9);
    EXPECT_EQ(lines[0].x2, 0);
    EXPECT_EQ(lines[0].y2, 0);
    EXPECT_EQ(lines[0].color, 255u);
    EXPECT_EQ(lines[0].width, 2);
    const auto texts = OfKind(ops, Kind::Text);
    const DrawOp& readout = texts.back();
    EXPECT_EQ(readout.text, c.text);
    EXPECT_EQ(readout.color, 0xFFFFFFu);
    EXPECT_NEAR(readout.font.sizePoints, 10, 1e-9);
    // Each readout starts at the same x, that of a centred "100%", because padding makes them all
    // four characters wide. The digits thus stay in place as the usage changes.
    EXPECT_NEAR(readout.x, -TextWidthUnits("100%", 10, 95) / 2, 1e-9);
    EXPECT_NEAR(readout.y + TextHeightUnits(10, 95) / 2, 2.4564, 1e-4);
  }
  // Straight down at 0 %.
  form_->DrawMeter(0, 35);
  const auto needle = OfKind(Image(), Kind::Line)[0];
  EXPECT_NEAR(needle.x, 0, 1e-9);
  EXPECT_NEAR(needle.y, 4, 1e-9);
}

// Whatever 0PinPos a hand-edited file holds, the needle stands on the scale's own mark for
// the usage: the mark k = usage / 2 (rounded as the needle step is) of the 51 drawn.
struct ZeroPositionRow {
  std::int16_t zero;
  friend void PrintTo(const ZeroPositionRow& row, std::ostream* out) { *out << row.zero; }
};

class NeedleOnTheScale : public Gauge, public ::testing::WithParamInterface<ZeroPositionRow> {};

TEST_P(NeedleOnTheScale, WhateverTheZeroPosition) {
  const std::int16_t zero = GetParam().zero;
  for (const int use : {0, 1, 37, 50, 99, 100}) {
    // With 100 MiB in total, the MiB in use are the percentage itself, without rounding. This has
    // to be set before Build, which takes the sample.
    platform::headless::SetMemoryStatus(
        platform::MemoryStatus{100 * kMiB, static_cast<std::uint64_t>(100 - use) * kMiB,
                               400 * kMiB});
    Settings s = Defaults();
    s.ZeroPinPos = zero;
    Build(s);
    ASSERT_EQ(app_.sample.MemUse, use);
    const auto ops = Image();
    // Dots and marks are collected together because the needle's step past the zero is used as an
    // index into them: 11 marks and 40 dots make positions 0 to 50, two percent apart.
    std::vector<DrawOp> marks;  // the 51 scale positions in drawing order
    for (const auto& op : ops)
      if (op.kind == Kind::Pixel ||
          (op.kind == Kind::Circle && op.fill != platform::CircleFill::FillOnly))
        marks.push_back(op);
    ASSERT_EQ(marks.size(), 51u) << zero;
    const auto lines = OfKind(ops, Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // Worked out in 64 bits, so the difference itself cannot overflow at either end of the zero's
    // range.
    const long long k = static_cast<long long>(app_.PinPos) - zero;
    ASSERT_GE(k, 0) << zero << " " << use;
    ASSERT_LE(k, 50) << zero << " " << use;
    // An odd usage falls between two marks and may go to either. With 37 %, a zero at 35 gives
    // 53.5, to even 54 and so k = 19, while a zero at 0 gives 18.5 and k = 18.
    EXPECT_LE(std::abs(k - use / 2.0), 0.5) << zero << " " << use;
    const double needle = std::atan2(lines[0].y, lines[0].x);
    const double mark = std::atan2(marks[k].y, marks[k].x);
    // The remainder brings the difference into half a turn either way. Without it, two nearly
    // equal angles on both sides of the jump from pi to -pi would seem a full turn apart.
    const double off = std::remainder(needle - mark, 2 * M_PI);
    EXPECT_NEAR(off, 0, 1e-9) << "0PinPos " << zero << ", " << use << " %: the needle is "
                              << off * 180 / M_PI << " degrees off its mark";
  }
}

// The large values surround the end of the 16-bit range: from 32717 the needle at 100 % stands at
// step 32767, the last that fits, and from 32718 it goes one beyond.
INSTANTIATE_TEST_SUITE_P(
    Rows, NeedleOnTheScale,
    ::testing::Values(ZeroPositionRow{-32768}, ZeroPositionRow{-32767}, ZeroPositionRow{-1000},
                      ZeroPositionRow{-1}, ZeroPositionRow{0}, ZeroPositionRow{1},
                      ZeroPositionRow{35}, ZeroPositionRow{70}, ZeroPositionRow{32717},
                      ZeroPositionRow{32718}, ZeroPositionRow{32760}, ZeroPositionRow{32767}),
    [](const auto& info) {
      // GoogleTest allows no minus sign in a test name, so negative zeros are spelled with a word.
      const int zero = info.param.zero;
      return zero < 0 ? "Minus" + std::to_string(-zero) : std::to_string(zero);
    });

TEST_F(Gauge, TopMostCanBeSwitchedOffWithoutARebuild) {
  Build(Defaults());
  EXPECT_TRUE(form_->window().TopMost());
  // Acts on the window that is already shown; the build below checks that the setting has the same
  // effect on a new form.
  SetTopMost(form_->window(), false);
  EXPECT_FALSE(form_->window().TopMost());
  Settings s = Defaults();
  s.TopMost = false;
  Build(s);
  EXPECT_FALSE(form_->window().TopMost());
}

TEST_F(Gauge, ARebuildDropsTheOldFaceAndShowsAFreshSample) {
  Build(Defaults());
  Settings s = app_.settings;
  s.Color = 0x0000FF;
  s.Grad = 0;
  app_.settings = s;
  // Half of the memory is free now, so a readout of 50 % can only come from a sample taken during
  // the rebuild, not from the 69 % of the first build.
  platform::headless::SetMemoryStatus(platform::MemoryStatus{128 * kMiB, 64 * kMiB, 0});
  // Rebuilds the same form instead of calling Build, which would make a new one with nothing old
  // to drop. The window stays hidden between the two calls.
  form_->PrepareBuild();
  EXPECT_FALSE(form_->window().Visible());
  form_->CreateForm();
  const auto ops = Image();
  EXPECT_EQ(form_->window().surface().BackColor(), 0x0000FFu);
  // Nothing of the old face is left: no gradation, one face of labels.
  for (const auto& op : OfKind(ops, Kind::Circle))
    EXPECT_NE(op.fill, platform::CircleFill::FillOnly);
  EXPECT_EQ(Labels(ops).size(), 11u);
  EXPECT_EQ(OfKind(ops, Kind::Text).back().text, " 50%");
  EXPECT_EQ(form_->LastMemUse(), 50);
}

}  // namespace
}  // namespace tavik
