/*
 * Sizes a small plot for a resolution and paints it straight into an image's pixels. Painting goes
 * in layers, each blended over what is already there: the background, the half-way guide, the
 * frame, the marks, and last the runs, so the order decides what lies on top. Level and upright
 * parts are filled by the area they cover in each pixel, while the runs go to the raster
 * functions.
 */
#include "platform/tip_plot.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kWidthAt96 = 160;
constexpr int kHeightAt96 = 40;
constexpr int kGapAt96 = 3;

int Scaled(int pixels, int pixelsPerInch) {
  // Adding 48 before dividing by 96 rounds halves up: 3 pixels at 144 per inch are (432 + 48) / 96
  // = 5. A resolution below 1 counts as 1, and no size falls below 1.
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
  const double thin = std::max(1.0, std::round(std::max(plot.lineScale, 1.0)) * scale);
  const double w = plot.width * scale, h = plot.height * scale;
  // Upright and level lines cover whole pixels where they can and share one between two
  // where they fall between: sharp, with no pixel of a stray shade.
  const auto fill = [&](double left, double top, double right, double bottom, Color color) {
    for (int y = std::max(0, static_cast<int>(top)); y < image.height && y < bottom; ++y)
      for (int x = std::max(0, static_cast<int>(left)); x < image.width && x < right; ++x) {
        // The part of this pixel's area inside the rectangle: an upright line from 2.5 to 3.5
        // covers half of columns 2 and 3, and each is blended with 128 of 255.
        const double share = (std::min<double>(x + 1, right) - std::max<double>(x, left)) *
                             (std::min<double>(y + 1, bottom) - std::max<double>(y, top));
        std::uint32_t& pixel = image.pixels[static_cast<std::ptrdiff_t>(y) * image.width + x];
        pixel = raster::Blend(pixel, color, static_cast<int>(share * 255 + 0.5));
      }
  };
  // Rounded down to a pixel edge to keep the guide sharp: a height of 40 and a width of 1 give
  // 19.5, so row 19.
  const double middle = std::floor(h / 2 - thin / 2);
  fill(0, middle, w, middle + thin, Between(background, ink, 48));
  const Color frame = Between(background, ink, 96);
  fill(0, 0, w, thin, frame);
  fill(0, h - thin, w, h, frame);
  fill(0, 0, thin, h, frame);
  fill(w - thin, 0, w, h, frame);
  const Color mark = Between(background, ink, 160);
  for (const double x : plot.marks) {
    // Keeps the whole mark inside the plot: x = 0 with a width of 1 moves to 0.5 and fills column
    // 0. std::clamp needs its bounds in order, so w must not be less than thin.
    const double at = std::clamp(x * scale, thin / 2, w - thin / 2);
    fill(at - thin / 2, 0, at + thin / 2, h, mark);
  }
  const double stroke = 1.5 * std::max(plot.lineScale, 1.0) * scale;
  for (const auto& run : plot.runs) {
    // A single point has no segment to stroke, so it becomes a dot as wide as the line; an empty
    // run draws nothing.
    if (run.size() == 1)
      raster::FillDisc(image, run[0].x * scale, run[0].y * scale, stroke / 2, ink);
    for (std::size_t i = 1; i < run.size(); ++i)
      raster::StrokeLine(image, run[i - 1].x * scale, run[i - 1].y * scale, run[i].x * scale,
                         run[i].y * scale, stroke, ink);
  }
}

}  // namespace platform
