// The in-memory window and its recording surface. Internal to platform/headless.
#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace platform {

struct Surface::Impl {
  int width = 0;  // the client area in pixels, kept by the window
  int height = 0;
  bool userScale = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Color back = Rgb(255, 255, 255);
  Color fore = Rgb(0, 0, 0);
  int drawWidth = 1;
  FontSpec font{"ＭＳ Ｐゴシック", 9};
  double currentX = 0, currentY = 0;

  std::vector<headless::DrawOp> history;
  std::vector<headless::DrawOp> background;
  std::vector<headless::DrawOp> sinceErase;  // drawn since the last BackColor or Clear

  double PixelX(double x) const;
  double PixelY(double y) const;
  // Lengths between pixels and scale units.
  double PixelsPerUnitX() const;
  double PixelsPerUnitY() const;

  // Adds the pixel figures and records the operation; drawn ones become part of the image.
  void Record(headless::DrawOp op, bool drawn);
};

struct Window::Impl {
  WindowOptions options;
  bool created = true;
  Rect bounds;
  std::optional<std::pair<int, int>> region;
  int systemMoves = 0;
  Surface::Impl surface;
};

}  // namespace platform
