// How a backend reaches the native side (the Impl) that a window or control keeps private:
// each such class names NativeSide its friend, so no lookup table stands between the two.
#pragma once

namespace platform {

struct NativeSide {
  template <typename Object>
  static typename Object::Impl& Of(const Object& object) {
    return *object.impl_;
  }
};

}  // namespace platform
