// What the controls share on every backend.
#include "platform/controls.h"

namespace platform {

Button::Button(Window& parent, const Rect& bounds, const std::string& caption, bool isDefault)
    : Button(parent, bounds, caption, isDefault ? ButtonRole::Default : ButtonRole::Normal) {}

}  // namespace platform
