// The scripted system: its defaults and what tests set.
#include "platform/headless/system.h"

#include "platform/headless/headless.h"

namespace platform::headless {

namespace detail {

// One simulated system and one event queue serve the whole process, each built on first use, and
// the setters here store what tests script into that shared state. The rest of the backend reaches
// it through TheSystem() and TheQueue(), so what one test sets carries over to the next unless
// Reset() runs.
System& TheSystem() {
  static System system = [] {
    System fresh;
    fresh.screen = DefaultScreen();
    return fresh;
  }();
  return system;
}

EventQueue& TheQueue() {
  static EventQueue queue;
  return queue;
}

ScreenInfo DefaultScreen() { return ScreenInfo{1024, 768, 15, 15}; }

FontSpec DefaultWindowFont() { return DefaultFont(); }

}  // namespace detail

// Windows, tips and the focused control stay registered, because their objects may outlive a
// reset; for windows only the records are cleared, in the last step.
void Reset() {
  detail::System& system = detail::TheSystem();
  system.screen = detail::DefaultScreen();
  system.memory.reset();
  system.memoryDetail = {};
  system.readBack.reset();
  // The used-byte count can stay: it matters only while a space is set, and SetAddressSpace zeroes
  // it.
  system.addressSpace.reset();
  system.programFolder.reset();
  system.otherInstance.reset();
  system.now = 0;
  system.messageBoxes.clear();
  system.endProgram = nullptr;
  system.quitCode.reset();
  system.endRequestsClose = false;
  system.endRequestRunning = false;
  system.windowCreationFails = false;
  {
    detail::EventQueue& queue = detail::TheQueue();
    // Other threads may be posting, so the queue is emptied under its mutex, held for this block
    // only. Pending events are dropped without being run.
    std::lock_guard lock(queue.mutex);
    queue.events.clear();
  }
  system.monitors.reset();
  system.workAreaFails = false;
  system.dragDrop.reset();
  system.menuChooser = nullptr;
  system.menusShown.clear();
  system.menuPlaces.clear();
  system.openedLinks.clear();
  system.openLinkWorks = true;
  system.colorPicker = nullptr;
  system.fontPicker = nullptr;
  system.filePicker = nullptr;
  system.printerPicker = nullptr;
  system.dialogMemoryFails = false;
  system.colorPicks.clear();
  system.fontPicks.clear();
  system.helpCalls.clear();
  system.windowFont = detail::DefaultWindowFont();
  system.pixelsPerInchY = 96;
  system.processes.reset();
  system.processListings = 0;
  system.timeOfDay.reset();
  system.hoverTime = 400;
  system.tipPlotDrawings = 0;
  detail::RestartTimersAtZero();
  detail::ResetWindowRecords();
}

void SetWindowCreationFails(bool fails) { detail::TheSystem().windowCreationFails = fails; }

void SetScreen(const ScreenInfo& screen) { detail::TheSystem().screen = screen; }

void SetMemoryStatus(std::optional<MemoryStatus> status) { detail::TheSystem().memory = status; }

void SetProgramFolder(std::optional<std::string> folder) {
  detail::TheSystem().programFolder = std::move(folder);
}

void SetOtherInstanceRunning(std::optional<bool> running) {
  detail::TheSystem().otherInstance = running;
}

long long Now() { return detail::TheSystem().now; }

// The reference is to the live list: later messages appear in it and Reset() empties it, so copy
// what must be kept.
const std::vector<std::pair<std::string, std::string>>& MessageBoxes() {
  return detail::TheSystem().messageBoxes;
}

void SetEndProgramHandler(std::function<void(int)> handler) {
  detail::TheSystem().endProgram = std::move(handler);
}

}  // namespace platform::headless
