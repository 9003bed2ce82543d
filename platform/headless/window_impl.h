// The in-memory window and its recording surface. Internal to platform/headless.
#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "platform/surface_state.h"
#include "platform/window.h"

namespace platform {

// The recording image: the window keeps width and height.
struct Surface::Impl : SurfaceState {
  std::vector<headless::DrawOp> history;
  std::vector<headless::DrawOp> background;
  std::vector<headless::DrawOp> sinceErase;  // drawn since the last BackColor or Clear
};

struct Window::Impl {
  WindowOptions options;
  bool created = true;
  Rect bounds;
  std::optional<std::pair<int, int>> region;
  int systemMoves = 0;
  int dpi = 0;  // 0: the screen's, until a DPI change came
  // Moves, resizes and changes of band asked for after the window was made and before it
  // first showed.
  bool made = false;
  bool everShown = false;
  int changesBeforeShown = 0;
  // How many times assistive technology was told of a new name.
  int accessibleNameChanges = 0;
  Surface::Impl surface;
};

}  // namespace platform
