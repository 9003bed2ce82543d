// Pop-up menus.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform {

struct MenuItem {
  std::string caption;  // "&" marks the access key
  bool checked = false;
  bool enabled = true;
  bool separator = false;
  // A toggle: a check item whether checked or not (where the system tells the two kinds apart).
  bool checkable = false;
};

// Shows the items as a pop-up menu of the window at the point (screen pixels; none: at the
// mouse pointer) and returns the index of the chosen item once the menu has closed, or none
// when it was dismissed.
std::optional<int> ShowPopupMenu(Window& owner, const std::vector<MenuItem>& items,
                                 std::optional<Point> at = std::nullopt);

}  // namespace platform
