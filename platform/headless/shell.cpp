// Links are recorded, not opened.
#include "platform/shell.h"

#include "platform/headless/system.h"

namespace platform {

// Records each link in order and returns the result the test has set, so a link that is reported
// as failing is still in the list.
bool OpenLink(const std::string& link) {
  headless::detail::System& system = headless::detail::TheSystem();
  system.openedLinks.push_back(link);
  return system.openLinkWorks;
}

namespace headless {

const std::vector<std::string>& OpenedLinks() { return detail::TheSystem().openedLinks; }
void SetOpenLinkWorks(bool works) { detail::TheSystem().openLinkWorks = works; }

}  // namespace headless

}  // namespace platform
