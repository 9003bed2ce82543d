// The recorded tip: its text, size and place, read by the tests; the hover time.
#include "platform/tip_window.h"

#include <algorithm>
#include <cmath>

#include "platform/headless/headless.h"
#include "platform/headless/system.h"
#include "platform/headless/text_metrics.h"
#include "platform/hover.h"

namespace platform {

namespace {

// A margin around the text and the blank between a line's two parts.
constexpr int kMargin = 3;
constexpr int kColumnGap = 12;

}  // namespace

// SetText and a changed SetPlot run Layout at once, so the bounds are current even while the tip
// is hidden.
struct TipWindow::Impl {
  void Layout();

  std::string text;
  std::optional<TipPlot> plot;
  Rect bounds;
  bool visible = false;
};

TipWindow::TipWindow() : impl_(std::make_unique<Impl>()) {
  // The system's list holds plain pointers; the destructor takes this one out again, so a pointer
  // from Tips() is good only while its tip lives.
  headless::detail::TheSystem().tips.push_back(this);
}

TipWindow::~TipWindow() { std::erase(headless::detail::TheSystem().tips, this); }

void TipWindow::SetText(const std::string& text) {
  impl_->text = text;
  impl_->Layout();
}

void TipWindow::SetPlot(std::optional<TipPlot> plot) {
  // A real tip draws the plot again only when it changed.
  if (plot == impl_->plot) return;
  // Taking the plot away changes the layout but does not count as a drawing.
  if (plot) ++headless::detail::TheSystem().tipPlotDrawings;
  impl_->plot = std::move(plot);
  impl_->Layout();
}

const std::optional<TipPlot>& TipWindow::Plot() const { return impl_->plot; }

int TipWindow::PixelsPerInch() const { return headless::detail::TheSystem().pixelsPerInchY; }

// Lines with a tab form two columns, each as wide as its widest part; lines without one span the
// whole tip, as the plot does. The font is read here, so a new window font takes effect at the
// next layout.
void TipWindow::Impl::Layout() {
  const FontSpec font = headless::detail::TheSystem().windowFont;
  double left = 0, right = 0, whole = plot ? plot->width : 0;
  int lines = 0;
  std::size_t start = 0;
  // With <=, empty text still counts as one line, and a line feed at the end adds an empty one.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      whole = std::max(whole, headless::detail::TextWidthPixels(line, font));
    } else {
      left = std::max(left, headless::detail::TextWidthPixels(line.substr(0, tab), font));
      right = std::max(right, headless::detail::TextWidthPixels(line.substr(tab + 1), font));
    }
    ++lines;
    start = end + 1;
  }
  // Parts of 40 and 30 pixels need 40 + 12 + 30 = 82, or 88 with both margins. Without a right
  // part the gap is left out.
  const double columns = right > 0 ? left + kColumnGap + right : left;
  const int width = static_cast<int>(std::ceil(std::max(whole, columns))) + 2 * kMargin;
  const int plotBand =
      plot ? plot->height + 2 * TipPlotGap(headless::detail::TheSystem().pixelsPerInchY) : 0;
  const int height =
      static_cast<int>(std::ceil(lines * headless::detail::TextHeightPixels("X", font))) +
      plotBand + 2 * kMargin;
  // The top left corner stays where Move put it; the size grows or shrinks to the right and
  // downwards.
  bounds.right = bounds.left + width;
  bounds.bottom = bounds.top + height;
}

std::string TipWindow::Text() const { return impl_->text; }

void TipWindow::Move(int left, int top) {
  Rect& bounds = impl_->bounds;
  bounds = Rect{left, top, left + bounds.Width(), top + bounds.Height()};
}

Rect TipWindow::Bounds() const { return impl_->bounds; }
void TipWindow::Show() { impl_->visible = true; }
void TipWindow::Hide() { impl_->visible = false; }
bool TipWindow::Visible() const { return impl_->visible; }

int HoverTimeMilliseconds() { return headless::detail::TheSystem().hoverTime; }
// HoverTracker compares with <= on each axis, so a move of 2 pixels from where the wait began
// keeps it running and one of 3 starts it again.
int HoverSlackPixels() { return 2; }

namespace headless {

void SetHoverTime(int milliseconds) { detail::TheSystem().hoverTime = milliseconds; }

std::vector<const TipWindow*> Tips() { return detail::TheSystem().tips; }

int PlotDrawings() { return detail::TheSystem().tipPlotDrawings; }

}  // namespace headless

}  // namespace platform
