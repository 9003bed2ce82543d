// A small plot in the tip: lines through points and upright marks, laid out by the program in
// the plot's pixels, and drawn the same way by every backend into an image of its pixels.
#pragma once
#include <vector>

#include "platform/raster.h"
#include "platform/types.h"

namespace platform {

struct PlotPoint {
  double x = 0, y = 0;  // pixels from the plot's top-left corner
  friend bool operator==(const PlotPoint&, const PlotPoint&) = default;
};

struct TipPlot {
  int afterLine = 0;  // the plot stands below that many lines of the text
  int width = 0, height = 0;  // pixels
  std::vector<std::vector<PlotPoint>> runs;  // each a line through its points
  std::vector<double> marks;  // x of each upright mark
  // Plot pixels per pixel at 96 per inch (2 at 192), so that lines keep their weight.
  double lineScale = 1;
  friend bool operator==(const TipPlot&, const TipPlot&) = default;
};

// The plot's size at a resolution: 160 x 40 pixels at 96 pixels per inch, in proportion.
int TipPlotWidth(int pixelsPerInch);
int TipPlotHeight(int pixelsPerInch);
// The blank above and below the plot, in the same proportion.
int TipPlotGap(int pixelsPerInch);

// Draws the plot over an image of its size times `scale` (device pixels per plot pixel),
// filled with the background first: a frame and a half-way guide in shades between the two
// colours (96 and 48 of 255 of the way to the ink), the marks upright in a deeper one (160),
// the runs in the ink 1.5 pixels wide, all anti-aliased; the frame a pixel wide. Both widths
// are times the plot's lineScale (the frame's rounded to whole pixels).
void DrawTipPlot(const raster::Image& image, const TipPlot& plot, double scale, Color ink,
                 Color background);

}  // namespace platform
