// A tip: a small top-most window of text that stands beside another one and never takes the
// focus or the mouse.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/tip_plot.h"
#include "platform/types.h"

namespace platform {

class TipWindow {
 public:
  TipWindow();
  ~TipWindow();
  TipWindow(const TipWindow&) = delete;
  TipWindow& operator=(const TipWindow&) = delete;

  // Lines break at "\n". In a line, what follows a tab is right-aligned at the tip's right
  // edge, so that such figures stand in one column. The tip takes the size the text needs,
  // in the dialog font.
  void SetText(const std::string& text);
  std::string Text() const;

  // A plot between the lines (below the first plot->afterLine of them), with a small blank
  // above and below it; none: no plot. The tip is drawn again only when the plot changed.
  void SetPlot(std::optional<TipPlot> plot);
  const std::optional<TipPlot>& Plot() const;
  // Pixels per inch of the tip's pixels, to size a plot by (TipPlotWidth).
  int PixelsPerInch() const;

  // Screen pixels, the whole window.
  void Move(int left, int top);
  Rect Bounds() const;

  // Shown above every other window, without activation.
  void Show();
  void Hide();
  bool Visible() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
