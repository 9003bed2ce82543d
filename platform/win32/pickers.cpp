// The system's common dialogs (colour, font, file, printer) and the two help viewers, with
// UTF-8 records converted at this edge.
#include "platform/pickers.h"

#include <algorithm>
#include <cwchar>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/win32/system_dll.h"
#include "platform/win32/wide.h"
#include "platform/win32/win.h"
#include "platform/win32/window_impl.h"

#include <cderr.h>
#include <commdlg.h>

namespace platform {

namespace {

// A movable global memory block, freed when the owner goes.
class GlobalBlock {
 public:
  GlobalBlock() = default;
  explicit GlobalBlock(HGLOBAL block) : block_(block) {}
  GlobalBlock(GlobalBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  GlobalBlock& operator=(GlobalBlock&& other) noexcept {
    if (this != &other) {
      reset();
      block_ = std::exchange(other.block_, nullptr);
    }
    return *this;
  }
  GlobalBlock(const GlobalBlock&) = delete;
  GlobalBlock& operator=(const GlobalBlock&) = delete;
  ~GlobalBlock() { reset(); }

  static GlobalBlock Zeroed(SIZE_T bytes) {
    return GlobalBlock(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes));
  }
  HGLOBAL get() const { return block_; }
  void reset() {
    if (block_) GlobalFree(std::exchange(block_, nullptr));
  }

 private:
  HGLOBAL block_ = nullptr;
};

// A movable block locked at a fixed address for a scope.
class GlobalLockGuard {
 public:
  explicit GlobalLockGuard(const GlobalBlock& block)
      : block_(block.get()), data_(block_ ? GlobalLock(block_) : nullptr) {}
  GlobalLockGuard(const GlobalLockGuard&) = delete;
  GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
  ~GlobalLockGuard() {
    if (data_) GlobalUnlock(block_);
  }
  template <typename T>
  T* as() const {
    return static_cast<T*>(data_);
  }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  HGLOBAL block_;
  void* data_;
};

constexpr PickerOutcome kConfirmed{PickerEnd::Confirmed, 0};
constexpr PickerOutcome kNoMemory{PickerEnd::NoMemory, 0};
// The dialog library or one of its functions is missing: the dialog could not be made.
constexpr PickerOutcome kNoDialog{PickerEnd::Cancelled, CDERR_DIALOGFAILURE};

// A function of the dialog library, which is loaded with the first dialog.
template <typename Function>
Function DialogFunction(const char* name) {
  return win32::SystemFunction<Function>(win32::SystemDll::CommonDialogs, name);
}

// The first code of each dialog's own family in cderr.h; the colour dialog has none.
constexpr DWORD kNoOwnCodes = 0;
constexpr DWORD kOwnCodesMask = 0xF000;

// A dialog function returned zero: the user cancelled (code 0) or the dialog failed. Wine's
// colour, font and print dialogs do not clear the thread's code when they start, so a code
// that is neither general nor the dialog's own is an earlier dialog's, and no answer of this one.
PickerOutcome Refused(DWORD ownCodes) {
  static const auto extendedError =
      DialogFunction<decltype(&CommDlgExtendedError)>("CommDlgExtendedError");
  const DWORD code = extendedError ? extendedError() : CDERR_DIALOGFAILURE;
  const bool general = code < PDERR_PRINTERCODES || code == CDERR_DIALOGFAILURE;
  const bool own = ownCodes != kNoOwnCodes && (code & kOwnCodesMask) == ownCodes;
  return PickerOutcome{PickerEnd::Cancelled, general || own ? code : 0};
}

PickerOutcome OutcomeOf(BOOL confirmed, DWORD ownCodes) {
  return confirmed ? kConfirmed : Refused(ownCodes);
}

HWND OwnerWindow(const Window* owner) {
  return owner ? win32::ImplOf(*owner).window.get() : nullptr;
}

// Text of a fixed buffer up to its first terminator (or its end).
std::string TextBefore(const wchar_t* text, std::size_t capacity) {
  return win32::Narrow(std::wstring_view(text, wcsnlen(text, capacity)));
}

// At most `capacity` UTF-16 units, never half a surrogate pair.
std::wstring CutTo(std::wstring text, std::size_t capacity) {
  if (text.size() <= capacity) return text;
  text.resize(capacity);
  if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
  return text;
}

void FillLogFont(const LogicalFont& font, LOGFONTW& record) {
  record.lfHeight = font.height;
  record.lfWidth = font.width;
  record.lfEscapement = font.escapement;
  record.lfOrientation = font.orientation;
  record.lfWeight = font.weight;
  record.lfItalic = font.italic;
  record.lfUnderline = font.underline;
  record.lfStrikeOut = font.strikeOut;
  record.lfCharSet = static_cast<BYTE>(font.charSet);
  record.lfOutPrecision = static_cast<BYTE>(font.outPrecision);
  record.lfClipPrecision = static_cast<BYTE>(font.clipPrecision);
  record.lfQuality = static_cast<BYTE>(font.quality);
  record.lfPitchAndFamily = static_cast<BYTE>(font.pitchAndFamily);
  const std::wstring face = CutTo(win32::Widen(font.faceName), LF_FACESIZE - 1);
  std::fill(std::begin(record.lfFaceName), std::end(record.lfFaceName), L'\0');
  std::copy(face.begin(), face.end(), record.lfFaceName);
}

LogicalFont LogicalFontOf(const LOGFONTW& record) {
  LogicalFont font;
  font.height = record.lfHeight;
  font.width = record.lfWidth;
  font.escapement = record.lfEscapement;
  font.orientation = record.lfOrientation;
  font.weight = record.lfWeight;
  font.italic = record.lfItalic != 0;
  font.underline = record.lfUnderline != 0;
  font.strikeOut = record.lfStrikeOut != 0;
  font.charSet = record.lfCharSet;
  font.outPrecision = record.lfOutPrecision;
  font.clipPrecision = record.lfClipPrecision;
  font.quality = record.lfQuality;
  font.pitchAndFamily = record.lfPitchAndFamily;
  font.faceName = TextBefore(record.lfFaceName, LF_FACESIZE);
  return font;
}

// The dialog's text fields: no pointer for an empty one, so the system's default applies.
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

// Description/pattern pairs, each ended by NUL, the list ended by one more.
std::wstring FilterList(const std::string& filter) {
  std::wstring list = win32::Widen(filter);
  if (list.empty()) return list;
  if (list.back() != L'\0') list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

// A single name ends at the first NUL; a multiple selection (folder, then names) at the first
// pair, and what lies beyond is what the initial name left in the buffer.
std::wstring_view ChosenNames(const std::wstring& buffer, bool multiple) {
  if (!multiple) return std::wstring_view(buffer.c_str());
  const std::size_t end = buffer.find(std::wstring_view(L"\0\0", 2));
  return std::wstring_view(buffer).substr(0, end);
}

}  // namespace

PickerOutcome PickColor(Window& owner, ColorPick& pick) {
  static const auto chooseColor = DialogFunction<decltype(&ChooseColorW)>("ChooseColorW");
  if (!chooseColor) return kNoDialog;
  const HWND ownerWindow = OwnerWindow(&owner);
  const GlobalBlock block = GlobalBlock::Zeroed(sizeof(COLORREF) * pick.customColors.size());
  const GlobalLockGuard lock(block);
  if (!lock) return kNoMemory;
  COLORREF* const custom = lock.as<COLORREF>();
  std::copy(pick.customColors.begin(), pick.customColors.end(), custom);

  CHOOSECOLORW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = ownerWindow;
  // The record's field is typed as a window for historical reasons; it holds the module.
  record.hInstance = reinterpret_cast<HWND>(GetModuleHandleW(nullptr));
  record.rgbResult = pick.color;
  record.lpCustColors = custom;
  record.Flags = pick.flags;
  const BOOL confirmed = chooseColor(&record);

  std::copy(custom, custom + pick.customColors.size(), pick.customColors.begin());
  pick.color = record.rgbResult;
  return OutcomeOf(confirmed, kNoOwnCodes);
}

PickerOutcome PickFont(Window& owner, FontPick& pick) {
  static const auto chooseFont = DialogFunction<decltype(&ChooseFontW)>("ChooseFontW");
  if (!chooseFont) return kNoDialog;
  const HWND ownerWindow = OwnerWindow(&owner);
  const GlobalBlock block = GlobalBlock::Zeroed(sizeof(LOGFONTW));
  const GlobalLockGuard lock(block);
  if (!lock) return kNoMemory;
  LOGFONTW* const logFont = lock.as<LOGFONTW>();
  FillLogFont(pick.font, *logFont);

  CHOOSEFONTW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = ownerWindow;
  record.hDC = nullptr;
  record.lpLogFont = logFont;
  record.Flags = pick.flags;
  record.rgbColors = pick.color;
  record.nSizeMin = pick.minSize;
  record.nSizeMax = pick.maxSize;
  const BOOL confirmed = chooseFont(&record);

  // Whatever the dialog left, confirmed or not: the caller decides what to keep.
  pick.font = LogicalFontOf(*logFont);
  if (confirmed) pick.color = record.rgbColors;
  return OutcomeOf(confirmed, CFERR_CHOOSEFONTCODES);
}

std::size_t AnsiByteLength(const std::string& text) {
  const std::wstring wide = win32::Widen(text);
  if (wide.empty()) return 0;
  const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                        nullptr, 0, nullptr, nullptr);
  return bytes > 0 ? static_cast<std::size_t>(bytes) : 0;
}

PickerOutcome PickFile(Window* owner, FileDialog& dialog) {
  static const auto openFile = DialogFunction<decltype(&GetOpenFileNameW)>("GetOpenFileNameW");
  static const auto saveFile = DialogFunction<decltype(&GetSaveFileNameW)>("GetSaveFileNameW");
  if (!(dialog.save ? saveFile : openFile)) return kNoDialog;
  const std::wstring filter = FilterList(dialog.filter);
  const std::wstring initialDir = win32::Widen(dialog.initialDir);
  const std::wstring title = win32::Widen(dialog.title);
  const std::wstring defaultExt = win32::Widen(dialog.defaultExt);

  const std::size_t capacity = static_cast<std::size_t>(std::max(dialog.maxFileSize, 1));
  std::wstring file;
  std::wstring fileTitle;
  try {
    file.assign(capacity, L'\0');
    // A file's title is never longer than its whole name.
    fileTitle.assign(std::max<std::size_t>(capacity, MAX_PATH), L'\0');
  } catch (const std::bad_alloc&) {
    return kNoMemory;  // the caller's size may be anything up to 2^31 characters
  } catch (const std::length_error&) {
    return kNoMemory;  // more than a 32-bit process can address
  }
  const std::wstring start = CutTo(win32::Widen(dialog.fileName), capacity - 1);
  std::copy(start.begin(), start.end(), file.begin());

  OPENFILENAMEW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = OwnerWindow(owner);
  record.lpstrFilter = OrNull(filter);
  record.nFilterIndex = static_cast<DWORD>(std::max(dialog.filterIndex, 0));
  record.lpstrFile = file.data();
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrFileTitle = fileTitle.data();
  record.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
  record.lpstrInitialDir = OrNull(initialDir);
  record.lpstrTitle = OrNull(title);
  record.lpstrDefExt = OrNull(defaultExt);
  record.Flags = dialog.flags;
  const BOOL confirmed = dialog.save ? saveFile(&record) : openFile(&record);
  if (!confirmed) return Refused(FNERR_FILENAMECODES);

  dialog.fileName = win32::Narrow(ChosenNames(file, (dialog.flags & OFN_ALLOWMULTISELECT) != 0));
  dialog.fileTitle = TextBefore(fileTitle.data(), fileTitle.size());
  dialog.filterIndex = static_cast<int>(record.nFilterIndex);
  return kConfirmed;
}

// The device context returned with PD_RETURNDC or PD_RETURNIC is the caller's to delete.
PickerOutcome PickPrinter(Window* owner, PrintDialog& dialog) {
  static const auto printDialog = DialogFunction<decltype(&PrintDlgW)>("PrintDlgW");
  if (!printDialog) return kNoDialog;
  PRINTDLGW record{};
  record.lStructSize = sizeof(record);
  record.hwndOwner = OwnerWindow(owner);
  record.Flags = dialog.flags;
  record.nFromPage = static_cast<WORD>(dialog.fromPage);
  record.nToPage = static_cast<WORD>(dialog.toPage);
  record.nMinPage = static_cast<WORD>(dialog.minPage);
  record.nMaxPage = static_cast<WORD>(dialog.maxPage);
  record.nCopies = static_cast<WORD>(dialog.copies);
  const BOOL confirmed = printDialog(&record);
  // The printer's settings blocks come back allocated even when nothing else is kept.
  const GlobalBlock devMode(record.hDevMode);
  const GlobalBlock devNames(record.hDevNames);
  if (!confirmed) return Refused(PDERR_PRINTERCODES);

  if ((dialog.flags & (PD_RETURNDC | PD_RETURNIC)) != 0)
    dialog.dc = reinterpret_cast<std::intptr_t>(record.hDC);
  dialog.fromPage = record.nFromPage;
  dialog.toPage = record.nToPage;
  dialog.minPage = record.nMinPage;
  dialog.maxPage = record.nMaxPage;
  dialog.copies = record.nCopies;
  return kConfirmed;
}

bool ShowHelp(Window* owner, const std::string& file, std::uint32_t command,
              std::uintptr_t data) {
  const std::wstring path = win32::Widen(file);
  return WinHelpW(OwnerWindow(owner), path.c_str(), command, data) != FALSE;
}

bool ShowHtmlHelp(Window* owner, const std::string& file, std::uint32_t command,
                  std::uintptr_t data) {
  using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);
  static const auto htmlHelp =
      win32::SystemFunction<HtmlHelpFunction>(win32::SystemDll::HtmlHelp, "HtmlHelpW");
  if (!htmlHelp) return false;
  const std::wstring path = win32::Widen(file);
  return htmlHelp(OwnerWindow(owner), OrNull(path), command, data) != nullptr;
}

}  // namespace platform
