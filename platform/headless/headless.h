// What native tests see of the headless backend: recorded drawing, a scripted system
// (screen, memory, other instance, message boxes) and hand-driven time and events.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/memory.h"
#include "platform/menu.h"
#include "platform/pickers.h"
#include "platform/process_list.h"
#include "platform/screen.h"
#include "platform/surface.h"
#include "platform/surface_state.h"
#include "platform/tip_window.h"
#include "platform/types.h"
#include "platform/window.h"

namespace platform::headless {

// Placement: the coordinates in the scale that was in force when the operation ran, and the
// same points in pixels of the client area (radius in horizontal pixels).
struct DrawOp : Placement {
  enum class Kind {
    BackColor,  // color; erases the image
    Clear,      // image back to back colour and background picture
    Line,       // x, y to x2, y2, color, width
    Circle,     // centre x, y, radius r, color, fill, width
    Pixel,      // x, y, color
    Text,       // x, y (current position), text, color, font
    StoreBackground,
    RemoveBackground,
  };
  Kind kind{};
  Color color = 0;
  int width = 1;
  CircleFill fill = CircleFill::Outline;
  std::string text;
  FontSpec font;
};

// The operations that make up the image now: the background picture's, then those drawn
// since the last erase or clear.
std::vector<DrawOp> ImageOps(const Window& window);
// Every drawing operation since the window was made or the history was reset.
const std::vector<DrawOp>& History(const Window& window);
void ResetHistory(const Window& window);

// Windows that exist now, in order of creation.
std::vector<Window*> Windows();
std::string Title(const Window& window);
bool ShownInTaskbar(const Window& window);
// The size given to the last SetEllipticRegion, or none.
std::optional<std::pair<int, int>> EllipticRegion(const Window& window);
// The place and band the window was made with (WindowOptions).
Rect MadeAt(const Window& window);
bool MadeTopMost(const Window& window);
// The moves, resizes (to another size) and changes of band asked for between the window's
// making and its first showing: each a round to the window system on a real one.
int ChangesBeforeFirstShow(const Window& window);

// Text metrics: a glyph cell of sizePoints * 4/3 pixels high, half as wide for single-byte
// characters and as wide for the others.

// The system as scripted by a test. Reset() brings back the defaults: a 1024 x 768 screen at
// 15 twips per pixel, the real memory status, the real instance test and program folder, no
// windows' history, no queued events, time 0.
void Reset();
void SetScreen(const ScreenInfo& screen);
void SetMemoryStatus(std::optional<MemoryStatus> status);  // none: the real figures
// What GetMemoryDetail and BytesReadBack answer; by default nothing is known (every figure
// none), so that no test sees the host's figures.
void SetMemoryDetail(const MemoryDetail& detail);
void SetBytesReadBack(std::optional<std::uint64_t> bytes);
// A process's address space as scripted (a 32-bit one's, say): the largest block one commit
// can have, and how many bytes all blocks committed meanwhile may hold together.
struct AddressSpace {
  std::uint64_t largestBlock = 0;
  std::uint64_t totalBytes = 0;
};
void SetAddressSpace(std::optional<AddressSpace> space);  // none: the real one
void SetProgramFolder(std::optional<std::string> folder);      // none: the real one
void SetOtherInstanceRunning(std::optional<bool> running);     // none: the real test
// Windows made while this holds are not created (Window::Created() is false; they show
// nothing), as when the system refuses a window.
void SetWindowCreationFails(bool fails);
// Milliseconds of virtual time since Reset().
long long Now();
// Each ShowInformation call as (text, title).
const std::vector<std::pair<std::string, std::string>>& MessageBoxes();
// EndProgram calls the handler, which must not return (a test throws); by default the
// process exits.
void SetEndProgramHandler(std::function<void(int)> handler);

// Time passes only when a test says so: due ticks of enabled timers run in time order.
void AdvanceTime(int milliseconds);
// Queues an event; PumpEvents (and every wait) dispatches queued events in order.
void PostEvent(std::function<void()> event);

// Input as the window system would deliver it.
void MouseDown(Window& window, MouseButton button, int x, int y);
void MouseUp(Window& window, MouseButton button, int x, int y);
// A move over the window (ignored outside its region or while it is hidden), and the pointer
// leaving it.
void MouseMove(Window& window, int x, int y, bool buttonHeld = false);
void MouseLeave(Window& window);
void RequestClose(Window& window);
// A key pressed while the window has the focus and none of its controls takes it: what the
// window's onKeyDown answers (false without a handler or while the window is hidden).
bool PressWindowKey(Window& window, const KeyStroke& key);
// How many times the window told assistive technology of a new name (Window::AccessibleName
// is the last one).
int AccessibleNameChanges(const Window& window);
// The system asks the program to end (a SIGTERM on Linux). Once the program has asked for it
// (CloseWindowsOnEndRequests) every window's onClose runs, the newest first, the event loop
// is to end with 0, and the answer is true; before that the system would have ended the
// process, and nothing runs (false).
bool RequestEnd();
// The window came onto a monitor of another resolution: from now on its Dpi() is dpi, and
// the handler (or, without one, the window itself) gets the suggested whole-window place.
void ChangeDpi(Window& window, int dpi, const Rect& suggested);
// The screens changed (set the new ones with SetScreen and SetMonitors first): every window's
// onDisplayChanged runs, the oldest first.
void ChangeDisplays();

}  // namespace platform::headless

// ---- Placement, menus, controls and links ----

namespace platform::headless {

using Monitor = platform::Monitor;
// By default one monitor, the scripted screen, whose work area is all of it. While the work
// area fails, the system lists no monitors either.
void SetMonitors(std::vector<Monitor> monitors);
void SetWorkAreaFails(bool fails);

// Where the next BeginSystemMove drops the window (its new top-left); none: it stays. The
// drop is used once.
void SetDragDrop(std::optional<std::pair<int, int>> topLeft);
int SystemMoves(const Window& window);

// Each pop-up menu is handed to the chooser, which returns the chosen index (none: the menu
// was dismissed); it may dispatch events meanwhile. By default menus are dismissed.
void SetMenuChooser(std::function<std::optional<int>(const std::vector<MenuItem>&)> chooser);
const std::vector<std::vector<MenuItem>>& MenusShown();
// Where each of them was asked to open (none: at the pointer).
const std::vector<std::optional<Point>>& MenuPlaces();

std::vector<Label*> Labels(const Window& window);
std::vector<Button*> Buttons(const Window& window);
std::vector<const ProgramIcon*> Icons(const Window& window);
const LabelStyle& StyleOf(const Label& label);
Rect BoundsOf(const Button& button);
std::string CaptionOf(const Button& button);
bool IsDefault(const Button& button);
Rect BoundsOf(const ProgramIcon& icon);
void Click(Label& label);
void Click(Button& button);

// Links handed to OpenLink, in order; SetOpenLinkWorks(false) makes it fail.
const std::vector<std::string>& OpenedLinks();
void SetOpenLinkWorks(bool works);

}  // namespace platform::headless

// ---- Dialog controls, keys and the system's dialogs ----

namespace platform::headless {

// Controls of a window, in order of creation.
std::vector<TextBox*> TextBoxes(const Window& window);
std::vector<CheckBox*> CheckBoxes(const Window& window);
std::vector<ComboList*> ComboLists(const Window& window);
std::vector<UpDown*> UpDowns(const Window& window);
std::vector<const Frame*> Frames(const Window& window);
Rect BoundsOf(const Label& label);
Rect BoundsOf(const TextBox& box);
Rect BoundsOf(const CheckBox& box);
Rect BoundsOf(const ComboList& list);
Rect BoundsOf(const UpDown& spin);
Rect BoundsOf(const Frame& frame);
const TextBoxStyle& StyleOf(const TextBox& box);
std::string CaptionOf(const CheckBox& box);
bool IsPushLike(const CheckBox& box);
std::string CaptionOf(const Frame& frame);
ButtonRole RoleOf(const Button& button);
// The control that has the keyboard focus, or null (the window's first control at Show).
const void* FocusedControl();

// The user's acts. Typing passes each character through onKeyPress, then inserts it at the
// end (backspace "\b" deletes the last character), within the maximum length; nothing is
// typed into a read-only box. Pasting puts the text in at the end without the key filter,
// cut to the maximum length. A click on a disabled check box does nothing.
void Type(TextBox& box, const std::string& text);
void Paste(TextBox& box, const std::string& text);
void Click(CheckBox& box);
void Choose(ComboList& list, int index);
// steps > 0 presses the up arrow, < 0 the down arrow, that many times; one onChange per press
// that changed the value.
void Spin(UpDown& spin, int steps);
enum class Key { Enter, Escape, Tab, ShiftTab, Space, Up, Down };
// Tab and Shift+Tab move the focus through the window's visible and enabled controls in
// creation order. Enter clicks the focused push button, else the window's default button;
// Escape its cancel button (when it has them). Space presses the focused button or check
// box; Up and Down move the selection of the focused list. Keys reach only the focused
// control of the window.
void PressKey(Window& window, Key key);
// Whether the button shows the default frame: the focused push button does, else the
// window's default button.
bool ShowsDefaultFrame(const Button& button);

// The pickers answer through the functions a test gives; each may change the pick and
// dispatch events. By default they cancel. A call shows nothing (NoMemory) while the
// dialogs' memory is made to fail.
void SetColorPicker(std::function<PickerOutcome(const Window& owner, ColorPick& pick)> picker);
void SetFontPicker(std::function<PickerOutcome(const Window& owner, FontPick& pick)> picker);
void SetFilePicker(std::function<PickerOutcome(FileDialog& dialog)> picker);
void SetPrinterPicker(std::function<PickerOutcome(PrintDialog& dialog)> picker);
void SetDialogMemoryFails(bool fails);
// What each call was given, in order.
const std::vector<ColorPick>& ColorPicksShown();
const std::vector<FontPick>& FontPicksShown();
struct HelpCall {
  bool html = false;
  std::string file;
  std::uint32_t command = 0;
  std::uintptr_t data = 0;
};
const std::vector<HelpCall>& HelpCalls();
// The fonts named by the last PrepareFonts.
const std::vector<FontSpec>& LastPreparedFonts();
// The window font (default "ＭＳ Ｐゴシック" 9 pt) and logical pixels per inch (default 96).
void SetWindowFont(const FontSpec& font);
void SetPixelsPerInchY(int pixelsPerInch);

}  // namespace platform::headless

// ---- Processes, the clock, the hover time and tips ----

namespace platform::headless {

// What ListProcesses answers; none (the default): the processes of /proc as Linux reports
// them (comm and VmRSS).
void SetProcessList(std::optional<std::vector<ProcessMemory>> processes);
// How many times ListProcesses ran since Reset().
int ProcessListings();

// The local time of day; none (the default): midnight plus the virtual time.
void SetTimeOfDay(std::optional<TimeOfDay> time);

// The system's hover time, 400 ms by default.
void SetHoverTime(int milliseconds);

// Tips that exist now, in order of creation.
std::vector<const TipWindow*> Tips();
// How many times a tip's plot was drawn since Reset(): each SetPlot with another plot than
// the tip had.
int PlotDrawings();

}  // namespace platform::headless
