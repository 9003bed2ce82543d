// The registry of live controls that the lookups of headless.h read. Internal.
#pragma once
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/window.h"

namespace platform::headless::detail {

// Live controls of every window, in order of creation.
template <typename Impl>
std::vector<Impl*>& Live() {
  static std::vector<Impl*> controls;
  return controls;
}

template <typename Impl>
void Forget(Impl* impl) {
  auto& live = Live<Impl>();
  live.erase(std::remove(live.begin(), live.end(), impl), live.end());
}

template <typename Control, typename Impl>
std::vector<Control*> OnWindow(const Window& window) {
  std::vector<Control*> found;
  for (Impl* impl : Live<Impl>())
    if (impl->parent == &window) found.push_back(impl->owner);
  return found;
}

template <typename Impl, typename Control>
Impl& ImplOf(const Control& control) {
  for (Impl* impl : Live<Impl>())
    if (impl->owner == &control) return *impl;
  throw std::logic_error("not a live control");
}

// Controls that can take the keyboard focus (by their public objects), kept in creation
// order across every kind as keyboard navigation follows it. Leaving takes the focus away.
void JoinTabOrder(const void* control, const Window& parent);
void LeaveTabOrder(const void* control);
// A framed window takes the focus to its first control when shown.
void FocusFirstControlOf(const Window& window);

}  // namespace platform::headless::detail
