// How a backend reaches the native side (the Impl) that a window or control keeps private:
// each such class names NativeSide its friend, so no lookup table stands between the two.
#pragma once

namespace platform {

struct NativeSide {
  template <typename Object>
  static typename Object::Impl& Of(const Object& object) {
    return *object.impl_;
  }
  // What the portable code keeps of the control (platform/control_state.h).
  template <typename Object>
  static const auto& StateOf(const Object& object) {
    return object.state_;
  }
};

}  // namespace platform
