// Pop-up menus, chosen from by the test's chooser.
#include "platform/menu.h"

#include "platform/headless/system.h"

namespace platform {

std::optional<int> ShowPopupMenu(Window&, const std::vector<MenuItem>& items,
                                 std::optional<Point> at) {
  headless::detail::System& system = headless::detail::TheSystem();
  system.menusShown.push_back(items);
  system.menuPlaces.push_back(at);
  if (!system.menuChooser) return std::nullopt;
  // A copy: the chooser may dispatch events that set another chooser.
  const auto chooser = system.menuChooser;
  const std::optional<int> chosen = chooser(items);
  // A real menu cannot return what the user could not pick.
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(items.size())) return std::nullopt;
  const MenuItem& item = items[static_cast<std::size_t>(*chosen)];
  if (item.separator || !item.enabled) return std::nullopt;
  return chosen;
}

namespace headless {

void SetMenuChooser(std::function<std::optional<int>(const std::vector<MenuItem>&)> chooser) {
  detail::TheSystem().menuChooser = std::move(chooser);
}

const std::vector<std::vector<MenuItem>>& MenusShown() { return detail::TheSystem().menusShown; }
const std::vector<std::optional<Point>>& MenuPlaces() { return detail::TheSystem().menuPlaces; }

}  // namespace headless

}  // namespace platform
