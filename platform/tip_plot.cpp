#include "platform/tip_plot.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kWidthAt96 = 160;
constexpr int kHeightAt96 = 40;
constexpr int kGapAt96 = 3;

int Scaled(int pixels, int pixelsPerInch) {
  return std::max(1, (pixels * std::max(pixelsPerInch, 1) + 48) / 96);
}

// The colour `share` of 255 of the way from the background to the ink.
Color Between(Color background, Color ink, int share) {
  return raster::ColorOf(raster::Blend(raster::PixelOf(background), ink, share));
}

}  // namespace

int TipPlotWidth(int pixelsPerInch) { return Scaled(kWidthAt96, pixelsPerInch); }
int TipPlotHeight(int pixelsPerInch) { return Scaled(kHeightAt96, pixelsPerInch); }
int TipPlotGap(int pixelsPerInch) { return Scaled(kGapAt96, pixelsPerInch); }

void DrawTipPlot(const raster::Image& image, const TipPlot& plot, double scale, Color ink,
                 Color background) {
  const std::uint32_t back = raster::PixelOf(background);
  for (int y = 0; y < image.height; ++y)
    std::fill_n(image.pixels + static_cast<std::ptrdiff_t>(y) * image.width, image.width, back);
  const double w = plot.width * scale, h = plot.height * scale;
  // Lines a pixel wide lie on pixel centres, so that they stay sharp.
  const double thin = std::max(1.0, scale);
  const double left = thin / 2, top = thin / 2, right = w - thin / 2, bottom = h - thin / 2;
  const Color frame = Between(background, ink, 96);
  const Color guide = Between(background, ink, 48);
  const Color mark = Between(background, ink, 160);
  raster::StrokeLine(image, left, (top + bottom) / 2, right, (top + bottom) / 2, thin, guide);
  raster::StrokeLine(image, left, top, right, top, thin, frame);
  raster::StrokeLine(image, left, bottom, right, bottom, thin, frame);
  raster::StrokeLine(image, left, top, left, bottom, thin, frame);
  raster::StrokeLine(image, right, top, right, bottom, thin, frame);
  for (const double x : plot.marks) {
    const double at = std::clamp(x * scale, left, right);
    raster::StrokeLine(image, at, top, at, bottom, thin, mark);
    raster::FillDisc(image, at, top + 1.5 * thin, 1.5 * thin, mark);
  }
  const double stroke = 1.5 * scale;
  for (const auto& run : plot.runs) {
    if (run.size() == 1)
      raster::FillDisc(image, run[0].x * scale, run[0].y * scale, stroke / 2, ink);
    for (std::size_t i = 1; i < run.size(); ++i)
      raster::StrokeLine(image, run[i - 1].x * scale, run[i - 1].y * scale, run[i].x * scale,
                         run[i].y * scale, stroke, ink);
  }
}

}  // namespace platform
