// The system's common dialogs: the colour and font pickers, the file and printer dialogs, and
// the help viewers. Each call shows the dialog modal to its owner and returns when it closes.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/types.h"
#include "platform/window.h"

namespace platform {

enum class PickerEnd {
  Confirmed,
  Cancelled,  // by the user, or the dialog failed: see extendedError
  NoMemory,   // the dialog's memory could not be had: nothing was shown
};

struct PickerOutcome {
  PickerEnd end = PickerEnd::Cancelled;
  // The system's extended error code (CommDlgExtendedError's numbering); 0 for a cancel.
  std::uint32_t extendedError = 0;
};

// Flags, as the system's dialogs define them.
inline constexpr std::uint32_t kColorRgbInit = 0x1;           // start on `color`
inline constexpr std::uint32_t kFontScreenFonts = 0x1;
inline constexpr std::uint32_t kFontInitToLogFont = 0x40;     // start on `font`
inline constexpr std::uint32_t kFontEffects = 0x100;          // strikeout, underline, colour
inline constexpr std::uint32_t kFontLimitSize = 0x2000;       // sizes minSize .. maxSize

struct ColorPick {
  Color color = 0;  // in: the starting colour; out: the dialog's colour
  std::uint32_t flags = 0;
  std::array<Color, 16> customColors{};  // in and out
};
PickerOutcome PickColor(Window& owner, ColorPick& pick);

// The system's logical font record; the face name in UTF-8, at most 31 bytes in the system's
// ANSI code page (see AnsiByteLength).
struct LogicalFont {
  int height = 0;  // logical units; positive: cell height, negative: character height
  int width = 0;
  int escapement = 0;
  int orientation = 0;
  int weight = 0;  // 400 normal, 700 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charSet = 0;
  int outPrecision = 0;
  int clipPrecision = 0;
  int quality = 0;
  int pitchAndFamily = 0;
  std::string faceName;
  friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};

struct FontPick {
  LogicalFont font;  // in and out
  Color color = 0;   // text colour, in and out
  std::uint32_t flags = 0;  // passed as given
  int minSize = 0;  // points, with kFontLimitSize
  int maxSize = 0;
};
PickerOutcome PickFont(Window& owner, FontPick& pick);

// Bytes the text takes in the system's ANSI code page (UTF-8 where there is none).
std::size_t AnsiByteLength(const std::string& text);

// ---- File and printer dialogs, help viewers ----

struct FileDialog {
  bool save = false;  // the save dialog; else the open dialog
  // Pairs of description and pattern, each ended by a NUL character.
  std::string filter;
  int filterIndex = 0;
  std::string fileName;  // in and out
  int maxFileSize = 255;  // characters of the file-name buffer
  std::string fileTitle;  // out
  std::string initialDir;
  std::string title;
  std::string defaultExt;
  std::uint32_t flags = 0;
};
// The owner may be null.
PickerOutcome PickFile(Window* owner, FileDialog& dialog);

struct PrintDialog {
  std::intptr_t dc = 0;  // out, when the flags ask for one
  std::uint32_t flags = 0;
  int fromPage = 0, toPage = 0, minPage = 0, maxPage = 0, copies = 0;  // in and out
};
PickerOutcome PickPrinter(Window* owner, PrintDialog& dialog);

// The classic help viewer and the HTML help viewer (loaded when first needed); false when the
// viewer is missing or refuses.
bool ShowHelp(Window* owner, const std::string& file, std::uint32_t command, std::uintptr_t data);
bool ShowHtmlHelp(Window* owner, const std::string& file, std::uint32_t command,
                  std::uintptr_t data);

}  // namespace platform
