/*
 * Looks this program up in the process list, then drives tip windows through their text, plot and
 * position. Each test makes its own tip, and the size tests read Bounds() before and after a
 * change and compare the two. Sizes are therefore checked against each other and not against fixed
 * pixels, which would depend on the font and the resolution.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/process_list.h"
#include "platform/tip_window.h"

namespace {

TEST(ProcessList, HoldsThisProgramWithTheMemoryItHolds) {
  const auto processes = platform::ListProcesses();
  // Linux cuts the name to 15 bytes; Windows gives the file name.
  const auto self = std::find_if(processes.begin(), processes.end(), [](const auto& process) {
    // rfind from position 0 can match at the start alone, so an ending such as ".exe" does no
    // harm; the 14 characters fit Linux's 15.
    return process.name.rfind("platform_tests", 0) == 0;
  });
  ASSERT_NE(self, processes.end());
  EXPECT_GT(self->residentBytes, 1024u * 1024u);
}

TEST(TipWindow, TakesTheSizeItsTextNeedsAndKeepsTheText) {
  platform::TipWindow tip;
  tip.SetText("使用中 1 / 2 MB (50%)");
  const platform::Rect one = tip.Bounds();
  EXPECT_GT(one.Width(), 0);
  EXPECT_GT(one.Height(), 0);
  tip.SetText("使用中 1 / 2 MB (50%)\nholdmem.exe\t300 MB\nx\t1 MB");
  const platform::Rect three = tip.Bounds();
  // Holds as long as the margins, which each height counts once, add up to less than a line.
  EXPECT_GT(three.Height(), one.Height() * 2);
  EXPECT_EQ(tip.Text(), "使用中 1 / 2 MB (50%)\nholdmem.exe\t300 MB\nx\t1 MB");
}

TEST(TipWindow, MakesRoomForAPlotBetweenItsLinesAndKeepsIt) {
  platform::TipWindow tip;
  tip.SetText("a\nb\tc");
  const platform::Rect text = tip.Bounds();
  EXPECT_GT(tip.PixelsPerInch(), 0);
  platform::TipPlot plot;
  plot.afterLine = 1;
  plot.width = text.Width() + 100;
  plot.height = 40;
  plot.runs = {{{1.5, 20.5}, {plot.width - 1.5, 5.5}}};
  plot.marks = {10.0};
  tip.SetPlot(plot);
  ASSERT_TRUE(tip.Plot().has_value());
  EXPECT_EQ(*tip.Plot(), plot);
  const platform::Rect both = tip.Bounds();
  EXPECT_GE(both.Width(), plot.width);
  // The gap counts twice, above and below the plot: at 96 dpi, where it is 3, the tip grows by at
  // least 40 + 6 pixels.
  EXPECT_GE(both.Height(), text.Height() + plot.height + 2 * platform::TipPlotGap(tip.PixelsPerInch()));
  // The text may change under it; the plot stays.
  tip.SetText("a longer line\nb\tc");
  EXPECT_EQ(*tip.Plot(), plot);
  tip.SetPlot(std::nullopt);
  EXPECT_FALSE(tip.Plot().has_value());
  EXPECT_LT(tip.Bounds().Height(), both.Height());
}

TEST(TipWindow, ShowsWhereItIsPutAndHides) {
  platform::TipWindow tip;
  tip.SetText("a\tb");
  tip.Move(120, 80);
  EXPECT_FALSE(tip.Visible());
  tip.Show();
  EXPECT_TRUE(tip.Visible());
  EXPECT_EQ(tip.Bounds().left, 120);
  EXPECT_EQ(tip.Bounds().top, 80);
  tip.Hide();
  EXPECT_FALSE(tip.Visible());
}

}  // namespace
