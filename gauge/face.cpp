// The face of the gauge (gradation and scale) and the sample drawn over it.
#include <algorithm>
#include <cmath>
#include <string>

#include "gauge/dial.h"
#include "gauge/frm_main.h"
#include "platform/convert.h"

namespace tavik {

using platform::RoundHalfEven;

// Runs from SetupForm while the surface is still blank, and switches it to pixel units. CreateForm
// sets the user scale only afterwards, so that order must stay.
void FrmMain::DrawGradation(int red, int green, int blue) {
  platform::Surface& surface = window().surface();
  surface.SetPixelScale();
  const auto wh = static_cast<std::int16_t>(RoundHalfEven(surface.ScaleWidthPixels() / 2.0));
  const auto hh = static_cast<std::int16_t>(RoundHalfEven(surface.ScaleHeightPixels() / 2.0));
  const int m = std::min(wh, hh);
  auto channel = [&](int k, int base) {
    // The base colour rises by up to 255 and is capped there: with wh 48 and base 100, k = 24
    // gives 127.5 + 100, rounded to 228, and from k = 30 on it is 255.
    return std::min(255, static_cast<int>(RoundHalfEven(static_cast<double>(k) / wh * 255 + base)));
  };
  // Discs from the rim inward, each lighter, ending in white at the centre.
  for (int k = 0; k <= m; ++k) {
    const platform::Color color =
        platform::Rgb(channel(k, red), channel(k, green), channel(k, blue));
    surface.Circle(wh, hh, hh - k, color, platform::CircleFill::FillOnly);
  }
}

// Works in the user scale set by CreateForm: the origin is the centre, y grows downward, and the
// edges lie at ScaleHalfWidth.
void FrmMain::DrawScale() {
  const Settings& s = app_.settings;
  platform::Surface& surface = window().surface();
  const double r = s.ScaleHalfWidth;
  const int p = s.ZeroPinPos;

  surface.SetFont(ScaleFont(s));
  surface.SetDrawWidth(1);
  surface.SetForeColor(s.FontColor);
  platform::Color markColor = s.FontColor;

  // The 51 marks cover 50 of the dial's 70 steps; the angle may pass a full turn, since sine and
  // cosine repeat.
  for (int i = p; i <= p + 50; ++i) {
    const int k = i - p;  // two percent a step
    const double theta = StepAngle(i);
    const double x = r * 0.95 * std::cos(theta);
    const double y = r * 0.95 * std::sin(theta);
    if (k >= 40) {  // from the 80 % mark on
      surface.SetForeColor(s.FontColor1);
      markColor = s.FontColor1;
    }
    // Every tenth percent gets a dot and a label in tens: k = 40 prints "8".
    if (k % 5 == 0) {
      surface.Circle(x, y, r * 0.02, markColor, platform::CircleFill::Filled);
      const std::string label = std::to_string(k / 5);
      // The absolute step 85 sits further in, whichever label stands there.
      const double labelRadius = i == 85 ? r * 0.75 : r * 0.8;
      surface.SetCurrentPos(labelRadius * std::cos(theta) - surface.TextWidth(label) / 2,
                            labelRadius * std::sin(theta) - surface.TextHeight(label) / 2);
      surface.Print(label);
    } else {
      surface.SetPixel(x, y, markColor);
    }
  }

  // Undoes FontColor1. The readout also depends on this, as DrawMeter sets no text colour itself.
  surface.SetForeColor(s.FontColor);
  // Only the height comes from the step: the sine at 65 is about -0.90, so the text is centred
  // 0.36 r above the middle.
  const double memY = r * 0.4 * std::sin(StepAngle(65));
  surface.SetCurrentPos(-surface.TextWidth("MEM") / 2, memY - surface.TextHeight("MEM") / 2);
  surface.Print("MEM");

  surface.SetForeColor(s.FontColor);
  // Set even without a panel name, because DrawMeter starts from whatever font is current.
  surface.SetFont(PanelFont(s));
  if (!s.PanelName.empty()) {
    const double nameY = r * 0.3 * std::sin(StepAngle(25));
    surface.SetCurrentPos(-surface.TextWidth(s.PanelName) / 2,
                          nameY - surface.TextHeight(s.PanelName) / 2);
    surface.Print(s.PanelName);
  }
}

platform::FontSpec ScaleFont(const Settings& s) {
  return {s.FontName, static_cast<double>(s.FontSize), s.FontBold != 0,
          s.FontItalic != 0, s.FontStrikethru != 0, s.FontUnderLine != 0};
}

platform::FontSpec PanelFont(const Settings& s) {
  platform::FontSpec small = ScaleFont(s);
  small.sizePoints = s.FontSize * 0.75;
  return small;
}

std::vector<platform::FontSpec> FaceFonts(const Settings& s) {
  return {kGaugeStartFont, ScaleFont(s), PanelFont(s)};
}

// Pads on the left to four characters: 5 gives "  5%", 45 gives " 45%", and "100%" stays as it is.
std::string ReadoutText(std::int32_t memUse) {
  std::string text = std::to_string(memUse) + "%";
  if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
  return text;
}

// Needs the face CreateForm stored, which Clear brings back. intNum is a dial step, not a
// percentage; the readout is printed after the pin and so lies over it.
void FrmMain::DrawMeter(std::int32_t lngMemUse, std::int32_t intNum) {
  const Settings& s = app_.settings;
  platform::Surface& surface = window().surface();
  const double r = s.ScaleHalfWidth;
  const double theta = StepAngle(intNum);
  surface.Clear();
  DrawPin(theta, s.PinLength, s.PinColor);

  // After DrawScale this is the panel font, which differs from the scale font only in size, so
  // resetting the size is enough.
  platform::FontSpec font = surface.Font();
  font.sizePoints = s.FontSize;
  surface.SetFont(font);
  // The box of the widest readout, so that the text ends where "100%" would.
  const double boxY = r * 1.25 * std::sin(StepAngle(22));
  surface.SetCurrentPos(-surface.TextWidth("100%") / 2, boxY - surface.TextHeight("100%") / 2);
  surface.Print(ReadoutText(lngMemUse));
  // Told to assistive technology only when the figure changed.
  window().SetAccessibleName(GaugeAccessibleName(lngMemUse));
}

// The length is in user units, so a pin as long as ScaleHalfWidth would reach the edge.
void FrmMain::DrawPin(double angle, double length, std::uint32_t color) {
  window().surface().Line(length * std::cos(angle), length * std::sin(angle), 0, 0, color);
}

}  // namespace tavik
