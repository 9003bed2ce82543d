// The headless backend's one simulated system: what tests script and what the pieces share.
// Internal to platform/headless.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/pickers.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace platform::headless::detail {

struct EventQueue {
  std::mutex mutex;
  std::condition_variable posted;
  std::deque<std::function<void()>> events;
};

FontSpec DefaultWindowFont();

struct System {
  ScreenInfo screen;
  std::optional<MemoryStatus> memory;
  MemoryDetail memoryDetail;
  std::optional<std::uint64_t> readBack;
  std::optional<AddressSpace> addressSpace;
  std::uint64_t addressSpaceUsed = 0;  // bytes of blocks committed under it
  std::optional<std::string> programFolder;
  std::optional<bool> otherInstance;
  long long now = 0;
  std::vector<std::pair<std::string, std::string>> messageBoxes;
  std::function<void(int)> endProgram;
  std::optional<int> quitCode;
  bool endRequestsClose = false;  // CloseWindowsOnEndRequests was called
  bool endRequestRunning = false;  // the windows are being closed for one
  std::vector<std::pair<Window*, Window::Impl*>> windows;
  bool windowCreationFails = false;

  std::optional<std::vector<Monitor>> monitors;  // none: the screen alone
  bool workAreaFails = false;
  std::optional<std::pair<int, int>> dragDrop;
  std::function<std::optional<int>(const std::vector<MenuItem>&)> menuChooser;
  std::vector<std::vector<MenuItem>> menusShown;
  std::vector<std::optional<Point>> menuPlaces;
  std::vector<std::string> openedLinks;
  bool openLinkWorks = true;

  const void* focused = nullptr;  // a control's public object
  std::function<PickerOutcome(const Window&, ColorPick&)> colorPicker;
  std::function<PickerOutcome(const Window&, FontPick&)> fontPicker;
  std::function<PickerOutcome(FileDialog&)> filePicker;
  std::function<PickerOutcome(PrintDialog&)> printerPicker;
  bool dialogMemoryFails = false;
  std::vector<ColorPick> colorPicks;
  std::vector<FontPick> fontPicks;
  std::vector<HelpCall> helpCalls;
  FontSpec windowFont = DefaultWindowFont();
  int pixelsPerInchY = 96;

  std::optional<std::vector<ProcessMemory>> processes;
  int processListings = 0;
  std::optional<TimeOfDay> timeOfDay;
  int hoverTime = 400;
  std::vector<const TipWindow*> tips;
  int tipPlotDrawings = 0;
};

System& TheSystem();
// Posting may come from any thread; everything else runs on the user-interface thread.
EventQueue& TheQueue();

ScreenInfo DefaultScreen();

// Timers, kept by the timer module.
void RestartTimersAtZero();
// Virtual time of the next due tick of an enabled timer, if any.
std::optional<long long> NextTickTime();

Window::Impl& ImplOf(const Window& window);
// Back to nothing drawn and no system moves counted, for the windows that live on.
void ResetWindowRecords();

}  // namespace platform::headless::detail
