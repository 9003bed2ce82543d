// The tip's plot as every backend draws it: its sizes by resolution and its pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/raster.h"
#include "platform/tip_plot.h"

namespace {

using platform::Rgb;
using platform::raster::ColorOf;

constexpr platform::Color kInk = Rgb(0, 0, 0);
constexpr platform::Color kBack = Rgb(255, 255, 225);

TEST(TipPlot, TakesDpiScaledSizes) {
  struct Row {
    int dpi, width, height, gap;
  };
  for (const Row row : {Row{96, 160, 40, 3}, Row{120, 200, 50, 4}, Row{144, 240, 60, 5},
                        Row{192, 320, 80, 6}}) {
    EXPECT_EQ(platform::TipPlotWidth(row.dpi), row.width) << row.dpi;
    EXPECT_EQ(platform::TipPlotHeight(row.dpi), row.height) << row.dpi;
    EXPECT_EQ(platform::TipPlotGap(row.dpi), row.gap) << row.dpi;
  }
}

struct Drawn {
  std::vector<std::uint32_t> pixels;
  int width, height;
  platform::Color At(int x, int y) const {
    return ColorOf(pixels[static_cast<std::size_t>(y) * width + x]);
  }
};

Drawn Draw(const platform::TipPlot& plot, int scale) {
  Drawn drawn{std::vector<std::uint32_t>(plot.width * scale * plot.height * scale, 0),
              plot.width * scale, plot.height * scale};
  platform::DrawTipPlot({drawn.pixels.data(), drawn.width, drawn.height}, plot, scale, kInk,
                        kBack);
  return drawn;
}

bool Between(platform::Color c) {
  const int red = static_cast<int>(c & 0xFF);
  return c != kInk && c != kBack && red > 0 && red < 255;
}

TEST(TipPlot, DrawsItsRunsAndMarksSmoothAtEachScale) {
  platform::TipPlot plot;
  plot.width = 40;
  plot.height = 20;
  plot.runs = {{{5.5, 15.5}, {20.5, 15.5}, {35.5, 4.5}}};
  plot.marks = {12.5};
  for (const int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    const Drawn d = Draw(plot, scale);
    const auto at = [&](double x, double y) {
      return d.At(static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    EXPECT_EQ(at(10.5, 15.5), kInk);  // on the level part of the run
    EXPECT_EQ(at(35.5, 4.5), kInk);   // its end
    EXPECT_EQ(at(30.5, 15.5), kBack);  // under the rising part, off every line
    EXPECT_EQ(at(3.5, 4.5), kBack);
    // The mark stands the whole height, in a shade between the two colours.
    const platform::Color mark = at(12.5, 12.5);
    EXPECT_TRUE(Between(mark));
    EXPECT_EQ(at(12.5, 6.5), mark);
    EXPECT_EQ(at(12.5, 0.5), mark);  // over the frame too
    // The frame and the half-way guide, lighter than the mark.
    const platform::Color frame = d.At(d.width / 3, 0);
    const platform::Color guide = d.At(d.width / 4, (d.height - scale) / 2);
    EXPECT_TRUE(Between(frame));
    EXPECT_TRUE(Between(guide));
    // Sharp: the same shade over the frame's whole width, on every side.
    const platform::Color exact =
        ColorOf(platform::raster::Blend(platform::raster::PixelOf(kBack), kInk, 96));
    EXPECT_EQ(frame, exact);
    for (int i = 0; i < scale; ++i) {
      EXPECT_EQ(d.At(d.width / 2, d.height - 1 - i), exact);
      EXPECT_EQ(d.At(i, d.height / 3), exact);
      EXPECT_EQ(d.At(d.width - 1 - i, d.height / 3), exact);
    }
    EXPECT_EQ(d.At(d.width / 2, scale), kBack);  // inside it, paper
    EXPECT_GT(frame & 0xFF, mark & 0xFF);
    EXPECT_GT(guide & 0xFF, frame & 0xFF);
    // The slanted part's edge is anti-aliased: shades beside it, not only ink or paper.
    int shades = 0;
    for (int x = 21 * scale; x < 35 * scale; ++x)
      for (int y = 3 * scale; y < 15 * scale; ++y)
        if (Between(d.At(x, y)) && d.At(x, y) != guide) ++shades;
    EXPECT_GT(shades, 10 * scale);
  }
}

TEST(TipPlot, HeavierLinesAtAHigherResolution) {
  platform::TipPlot plot;
  plot.width = 40;
  plot.height = 20;
  plot.lineScale = 2;
  plot.runs = {{{5.5, 10.5}, {30.5, 10.5}}};
  const Drawn d = Draw(plot, 1);
  const platform::Color frame =
      ColorOf(platform::raster::Blend(platform::raster::PixelOf(kBack), kInk, 96));
  EXPECT_EQ(d.At(20, 0), frame);
  EXPECT_EQ(d.At(20, 1), frame);  // two pixels wide
  EXPECT_EQ(d.At(20, 2), kBack);
  // Three pixels of ink across the run, where one line 1.5 wide would blacken one or two.
  EXPECT_EQ(d.At(15, 9), kInk);
  EXPECT_EQ(d.At(15, 10), kInk);
  EXPECT_EQ(d.At(15, 11), kInk);
}

TEST(TipPlot, ALonePointIsADot) {
  platform::TipPlot plot;
  plot.width = 20;
  plot.height = 20;
  plot.runs = {{{6.5, 6.5}}};
  const Drawn d = Draw(plot, 1);
  EXPECT_NE(d.At(6, 6), kBack);
  EXPECT_EQ(d.At(9, 6), kBack);
}

}  // namespace
