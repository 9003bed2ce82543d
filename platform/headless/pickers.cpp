// The system's dialogs answered by the test's functions, and the help viewers recorded.
#include "platform/pickers.h"

#include "platform/headless/headless.h"
#include "platform/headless/system.h"

namespace platform {

namespace {

// Answers each dialog request with the function a test has set, and records requests for help. A
// picker looks at the shared dialogMemoryFails flag first and returns kNoMemory before anything is
// recorded or called. Otherwise Answer runs the test's function on the caller's own object, so
// what the function writes there reaches the caller. The function has to be set before the dialog
// is requested, since an unset one counts as a cancel.
constexpr PickerOutcome kNoMemory{PickerEnd::NoMemory, 0};

// A copy of the test's function: the picker may dispatch events that set another.
template <typename Picker, typename... Args>
PickerOutcome Answer(const Picker& picker, Args&... args) {
  if (!picker) return PickerOutcome{};  // the user cancelled
  const Picker answer = picker;
  return answer(args...);
}

}  // namespace

PickerOutcome PickColor(Window& owner, ColorPick& pick) {
  headless::detail::System& system = headless::detail::TheSystem();
  if (system.dialogMemoryFails) return kNoMemory;
  // Recorded before the function runs, so the list keeps the values the dialog was opened with,
  // not those chosen in it.
  system.colorPicks.push_back(pick);
  // The owner is passed on as const, while pick stays writable to take the choice.
  return Answer(system.colorPicker, static_cast<const Window&>(owner), pick);
}

PickerOutcome PickFont(Window& owner, FontPick& pick) {
  headless::detail::System& system = headless::detail::TheSystem();
  if (system.dialogMemoryFails) return kNoMemory;
  system.fontPicks.push_back(pick);
  return Answer(system.fontPicker, static_cast<const Window&>(owner), pick);
}

// The system's code page here is UTF-8.
std::size_t AnsiByteLength(const std::string& text) { return text.size(); }

PickerOutcome PickFile(Window*, FileDialog& dialog) {
  headless::detail::System& system = headless::detail::TheSystem();
  if (system.dialogMemoryFails) return kNoMemory;
  // Nothing is recorded here; a test sees the dialog only through its own function.
  return Answer(system.filePicker, dialog);
}

PickerOutcome PickPrinter(Window*, PrintDialog& dialog) {
  headless::detail::System& system = headless::detail::TheSystem();
  if (system.dialogMemoryFails) return kNoMemory;
  return Answer(system.printerPicker, dialog);
}

bool ShowHelp(Window*, const std::string& file, std::uint32_t command, std::uintptr_t data) {
  // The first field tells the two viewers apart, false here and true for ShowHtmlHelp, so one list
  // keeps the calls of both in order.
  headless::detail::TheSystem().helpCalls.push_back({false, file, command, data});
  return true;
}

bool ShowHtmlHelp(Window*, const std::string& file, std::uint32_t command,
                  std::uintptr_t data) {
  headless::detail::TheSystem().helpCalls.push_back({true, file, command, data});
  return true;
}

namespace headless {

void SetColorPicker(std::function<PickerOutcome(const Window& owner, ColorPick& pick)> picker) {
  detail::TheSystem().colorPicker = std::move(picker);
}

void SetFontPicker(std::function<PickerOutcome(const Window& owner, FontPick& pick)> picker) {
  detail::TheSystem().fontPicker = std::move(picker);
}

void SetFilePicker(std::function<PickerOutcome(FileDialog& dialog)> picker) {
  detail::TheSystem().filePicker = std::move(picker);
}

void SetPrinterPicker(std::function<PickerOutcome(PrintDialog& dialog)> picker) {
  detail::TheSystem().printerPicker = std::move(picker);
}

void SetDialogMemoryFails(bool fails) { detail::TheSystem().dialogMemoryFails = fails; }
// This is the live list: a later PickColor may move its elements and Reset empties it, so copy
// what must last.
const std::vector<ColorPick>& ColorPicksShown() { return detail::TheSystem().colorPicks; }
const std::vector<FontPick>& FontPicksShown() { return detail::TheSystem().fontPicks; }
const std::vector<HelpCall>& HelpCalls() { return detail::TheSystem().helpCalls; }

}  // namespace headless

}  // namespace platform
