// The registry of live controls that the lookups of headless.h read. Internal.
#pragma once
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/headless/headless.h"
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

// A control's record: the registry finds it by its public object and its window.
template <typename Control>
struct Record {
  Control* owner;
  const Window* parent;
};

// A new record, in the registry from now on.
template <typename Impl, typename Control>
Impl* Registered(Control& owner, const Window& parent) {
  auto* impl = new Impl{{&owner, &parent}};
  Live<Impl>().push_back(impl);
  return impl;
}

void LeaveTabOrder(const void* control);

// The record goes from the registry, and its control from the tab order.
template <typename Impl>
void Release(Impl* impl) {
  LeaveTabOrder(impl->owner);
  Forget(impl);
  delete impl;
}

// What keyboard navigation asks of a control: whether it can take the focus now (visible
// and enabled), what a key does to it while it has the focus, and whether it is a push
// button (Enter presses it then).
struct TabStopActions {
  std::function<bool()> canFocus;
  std::function<void(Key)> onKey;
  bool pushButton = false;
  bool link = false;  // a link label: it keeps Enter (onKey)
};

// Controls that can take the keyboard focus (by their public objects), kept in creation
// order across every kind as keyboard navigation follows it. Leaving takes the focus away.
void JoinTabOrder(const void* control, const Window& parent, TabStopActions actions);
void LeaveTabOrder(const void* control);
// A framed window takes the focus to its first control that can take it when shown.
void FocusFirstControlOf(const Window& window);
// A control that has just been hidden hands the focus on to the next one of its window.
void HandOnFocusOf(const void* control);

}  // namespace platform::headless::detail
