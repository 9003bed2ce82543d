#include "app/settings.h"

#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "app/constants.h"
#include "app/paths.h"
#include "platform/convert.h"
#include "platform/program.h"
#include "platform/profile.h"

namespace tavik {

using platform::RoundHalfEven;

namespace {

enum class Kind : std::uint8_t {
  kByte,      // 0 .. 255
  kBool,      // written "True" / "False"
  kInt16,
  kInt32,
  kColor,     // written as the signed 32-bit number the loader reads back
  kText,      // written unchanged
  kPosition,  // pixels as a single in the file, twips in the record
};

enum class Default : std::uint8_t {
  kWhenEmpty,       // an empty text gives the default, an unreadable one 0
  kWhenZero,        // an empty, unreadable or 0 text gives the default
  kFirstCleanSize,  // as kWhenZero, with the caller's first cleaning size
  kWhenNoFile,      // an empty text gives the default only when there is no file
  kOwnRule,         // placed by LoadSettings itself (Top, Left)
};

using Field = std::variant<std::uint8_t Settings::*, bool Settings::*, std::int16_t Settings::*,
                           std::int32_t Settings::*, std::uint32_t Settings::*,
                           std::string Settings::*>;

struct Key {
  const char* name;  // as in the file
  Field field;
  Kind kind;
  Default rule;
  std::int32_t number = 0;  // the default of a number, flag (1: True) or colour
  const char* text = "";    // the default of a text
  int readAt = 0;           // the key's place in the reading order
};

// The keys in the written order; limits beyond a default are LoadSettings' own code.
constexpr Key kKeys[] = {
    {"TopMost", &Settings::TopMost, Kind::kBool, Default::kWhenEmpty, 1, "", 1},
    {"FormFix", &Settings::FormFix, Kind::kBool, Default::kWhenEmpty, 0, "", 2},
    {"Size", &Settings::Size, Kind::kInt16, Default::kWhenEmpty, 95, "", 3},
    {"Top", &Settings::Top, Kind::kPosition, Default::kOwnRule, 0, "", 14},
    {"Left", &Settings::Left, Kind::kPosition, Default::kOwnRule, 0, "", 15},
    {"Color", &Settings::Color, Kind::kColor, Default::kWhenEmpty, 0, "", 4},
    {"PinColor", &Settings::PinColor, Kind::kColor, Default::kWhenEmpty, 255, "", 5},
    {"FontName", &Settings::FontName, Kind::kText, Default::kWhenEmpty, 0, kDefaultFontName, 6},
    {"FontSize", &Settings::FontSize, Kind::kInt16, Default::kWhenEmpty, 10, "", 7},
    {"FontColor", &Settings::FontColor, Kind::kColor, Default::kWhenEmpty, 16777215, "", 8},
    {"FontColor1", &Settings::FontColor1, Kind::kColor, Default::kWhenEmpty, 255, "", 9},
    {"FontBold", &Settings::FontBold, Kind::kByte, Default::kWhenEmpty, 0, "", 10},
    {"FontItalic", &Settings::FontItalic, Kind::kByte, Default::kWhenEmpty, 0, "", 11},
    {"FontStrikethru", &Settings::FontStrikethru, Kind::kByte, Default::kWhenEmpty, 0, "", 12},
    {"FontUnderLine", &Settings::FontUnderLine, Kind::kByte, Default::kWhenEmpty, 0, "", 13},
    {"Grad", &Settings::Grad, Kind::kByte, Default::kWhenEmpty, 1, "", 0},
    {"PanelName", &Settings::PanelName, Kind::kText, Default::kWhenNoFile, 0, kDefaultPanelName,
     16},
    {"IntTim", &Settings::IntTim, Kind::kInt32, Default::kWhenZero, 1000, "", 17},
    {"MemClnSZ", &Settings::MemClnSZ, Kind::kInt32, Default::kFirstCleanSize, 0, "", 18},
    {"AtClnMem", &Settings::AtClnMem, Kind::kByte, Default::kWhenEmpty, 0, "", 19},
    {"AtClnMemUse", &Settings::AtClnMemUse, Kind::kInt16, Default::kWhenZero, 95, "", 20},
    {"AtClnMinIntTim", &Settings::AtClnMinIntTim, Kind::kInt16, Default::kWhenZero, 5, "", 21},
    {"0PinPos", &Settings::ZeroPinPos, Kind::kInt16, Default::kWhenZero, 35, "", 22},
};

constexpr std::size_t kKeyCount = std::size(kKeys);

// The type a kind is kept in, so that a row cannot name a field of another type.
constexpr bool KindFitsField(const Key& key) {
  switch (key.kind) {
    case Kind::kByte: return std::holds_alternative<std::uint8_t Settings::*>(key.field);
    case Kind::kBool: return std::holds_alternative<bool Settings::*>(key.field);
    case Kind::kInt16: return std::holds_alternative<std::int16_t Settings::*>(key.field);
    case Kind::kInt32:
    case Kind::kPosition: return std::holds_alternative<std::int32_t Settings::*>(key.field);
    case Kind::kColor: return std::holds_alternative<std::uint32_t Settings::*>(key.field);
    case Kind::kText: return std::holds_alternative<std::string Settings::*>(key.field);
  }
  return false;
}

constexpr bool TableIsWhole() {
  bool readAtTaken[kKeyCount] = {};
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const Key& key = kKeys[i];
    if (!KindFitsField(key)) return false;
    if ((key.kind == Kind::kPosition) != (key.rule == Default::kOwnRule)) return false;
    if (key.readAt < 0 || key.readAt >= static_cast<int>(kKeyCount) || readAtTaken[key.readAt])
      return false;
    readAtTaken[key.readAt] = true;
    for (std::size_t j = 0; j < i; ++j) {
      if (std::string_view(kKeys[j].name) == key.name || kKeys[j].field == key.field)
        return false;
    }
  }
  return true;
}

static_assert(kKeyCount == 23);
static_assert(TableIsWhole(), "each key and field once, a kind that fits, every reading place once");

// A failed conversion leaves the field as it was: the start value, or the default below.
template <typename T>
T Or(std::optional<T> value, T fallback) {
  return value ? *value : fallback;
}

template <typename T>
std::optional<T> Parse(const std::string& text) {
  if constexpr (std::is_same_v<T, std::uint8_t>) return platform::ToByte(text);
  if constexpr (std::is_same_v<T, bool>) return platform::ToBool(text);
  if constexpr (std::is_same_v<T, std::int16_t>) return platform::ToInt16(text);
  if constexpr (std::is_same_v<T, std::int32_t>) return platform::ToInt32(text);
  if constexpr (std::is_same_v<T, std::uint32_t>) {
    const auto value = platform::ToInt32(text);
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
  }
}

void LoadKey(Settings& s, const Key& key, const std::string& text, bool fileExists,
             std::int32_t firstCleanSize) {
  std::visit(
      [&](auto member) {
        auto& field = s.*member;
        using T = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<T, std::string>) {
          const bool takeDefault =
              text.empty() && (key.rule == Default::kWhenEmpty || !fileExists);
          field = takeDefault ? std::string(key.text) : text;
        } else if (key.rule == Default::kWhenEmpty) {
          field = text.empty() ? static_cast<T>(key.number) : Or<T>(Parse<T>(text), T{});
        } else {
          const T value = Or<T>(Parse<T>(text), T{});
          const std::int32_t fallback =
              key.rule == Default::kFirstCleanSize ? firstCleanSize : key.number;
          field = value != T{} ? value : static_cast<T>(fallback);
        }
      },
      key.field);
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

std::string SavedText(const Settings& s, const Key& key, float topPixels, float leftPixels) {
  if (key.kind == Kind::kPosition)
    return platform::SingleToText(key.field == Field(&Settings::Top) ? topPixels : leftPixels);
  return std::visit(
      [&](auto member) -> std::string {
        const auto& value = s.*member;
        using T = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) return value;
        else if constexpr (std::is_same_v<T, bool>) return BoolText(value);
        else if constexpr (std::is_same_v<T, std::uint32_t>)
          return std::to_string(static_cast<std::int32_t>(value));
        else return std::to_string(value);
      },
      key.field);
}

// A position in the file (pixels) to twips; one that does not fit 32 bits fails and stays 0.
std::int32_t PixelsToTwips(const std::string& text, double twipsPerPixel) {
  const auto pixels = platform::ToSingle(text);
  if (!pixels) return 0;
  const double twips = RoundHalfEven(static_cast<double>(*pixels) * twipsPerPixel);
  // The range is checked while the value is still a double, because casting one that does not fit
  // to a 32-bit integer is undefined.
  if (twips < std::numeric_limits<std::int32_t>::min() ||
      twips > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(twips);
}

}  // namespace

const std::vector<std::string> kLoadOrder = [] {
  std::vector<std::string> order(kKeyCount);
  for (const Key& key : kKeys) order[key.readAt] = key.name;
  return order;
}();

Settings LoadSettings(const SettingsSource& source, const platform::ScreenInfo& screen,
                      const platform::Rect& desktop, std::int32_t firstCleanSize) {
  std::map<std::string, std::string> texts;
  for (const auto& key : kLoadOrder) texts[key] = source.read(key);
  auto text = [&](const char* key) -> const std::string& { return texts[key]; };

  Settings s;
  s.ScaleHalfWidth = 5;
  s.PinLength = static_cast<std::int16_t>(RoundHalfEven(s.ScaleHalfWidth * 0.85));
  for (const Key& key : kKeys) {
    if (key.rule != Default::kOwnRule)
      LoadKey(s, key, texts[key.name], source.fileExists, firstCleanSize);
  }

  // A stored Size stays within the screen and at least 30 pixels; the default is taken as is.
  if (!text("Size").empty()) {
    const float w = static_cast<float>(screen.widthPixels);
    const float h = static_cast<float>(screen.heightPixels);
    if (s.Size > w || s.Size > h)
      s.Size = static_cast<std::int16_t>(RoundHalfEven(h < w ? h : w));
    if (s.Size < kMinimumSize) s.Size = kMinimumSize;
  }

  // A hand-edited panel colour beyond 24 bits keeps its three low bytes.
  s.Color &= 0xFFFFFFu;

  const double windowHeight = s.Size * screen.twipsPerPixelY;
  const double screenHeight = screen.heightPixels * screen.twipsPerPixelY;
  const double desktopTop = desktop.top * screen.twipsPerPixelY;
  const double desktopBottom = desktop.bottom * screen.twipsPerPixelY;
  if (text("Top").empty()) {
    s.Top = static_cast<std::int32_t>(RoundHalfEven((screenHeight - windowHeight) / 2));
  } else {
    s.Top = PixelsToTwips(text("Top"), screen.twipsPerPixelY);
    if (s.Top < desktopTop)
      s.Top = static_cast<std::int32_t>(RoundHalfEven(desktopTop));
    else if (s.Top + windowHeight > desktopBottom)
      s.Top = static_cast<std::int32_t>(RoundHalfEven(desktopBottom - windowHeight));
  }

  const double windowWidth = s.Size * screen.twipsPerPixelX;
  const double screenWidth = screen.widthPixels * screen.twipsPerPixelX;
  const double desktopLeft = desktop.left * screen.twipsPerPixelX;
  const double desktopRight = desktop.right * screen.twipsPerPixelX;
  if (text("Left").empty()) {
    s.Left = static_cast<std::int32_t>(RoundHalfEven((screenWidth - windowWidth) / 2));
  } else {
    s.Left = PixelsToTwips(text("Left"), screen.twipsPerPixelX);
    // Partly beyond the left edge is allowed; wholly beyond it is not.
    if (s.Left + windowWidth < desktopLeft)
      s.Left = static_cast<std::int32_t>(RoundHalfEven(desktopLeft));
    else if (s.Left + windowWidth > desktopRight)
      s.Left = static_cast<std::int32_t>(RoundHalfEven(desktopRight - windowWidth));
  }
  return s;
}

std::vector<std::pair<std::string, std::string>> SettingsLines(const Settings& s,
                                                               float topPixels,
                                                               float leftPixels) {
  std::vector<std::pair<std::string, std::string>> lines;
  lines.reserve(kKeyCount);
  for (const Key& key : kKeys) lines.emplace_back(key.name, SavedText(s, key, topPixels, leftPixels));
  return lines;
}

std::string ReadSetting(const std::string& iniPath, const std::string& section,
                        const std::string& key) {
  return platform::ReadProfileString(iniPath, section, key);
}

Settings LoadSettingsFrom(const std::string& iniPath, const platform::ScreenInfo& screen,
                          const platform::Rect& desktop, std::int32_t firstCleanSize) {
  SettingsSource source;
  // Must be set before LoadSettings runs, as both the reader below and the PanelName default
  // depend on it. The reader refers to this local by reference, so it must not outlive this
  // function.
  source.fileExists = platform::PathExists(iniPath);
  // A file that is not there gives every key empty: a first start asks the service nothing
  // (each read of it costs a fraction of a millisecond under Wine, twenty of them at start).
  source.read = [&](const std::string& key) {
    return source.fileExists ? ReadSetting(iniPath, kSettingsSection, key) : std::string();
  };
  return LoadSettings(source, screen, desktop, firstCleanSize);
}

bool SaveSettingsTo(const std::string& iniPath, const Settings& settings, float topPixels,
                    float leftPixels) {
  // The same rule as the start-up choice: Wine run by root would write a read-only file.
  if (!platform::CanWriteFile(iniPath)) return false;
  platform::PrepareProfileFor(iniPath, {settings.FontName, settings.PanelName});
  return platform::WriteProfileStrings(iniPath, kSettingsSection,
                                       SettingsLines(settings, topPixels, leftPixels));
}

void SaveSettings(AppState& app, float topPixels, float leftPixels) {
  // A file held for a moment at the close is still saved where it was read.
  WaitWhileBusy([&] { return platform::FileBusy(app.IniPath); }, SystemWaiting());
  if (SaveSettingsTo(app.IniPath, app.settings, topPixels, leftPixels)) return;
  const std::string userFolder = platform::UserSettingsFolder(kAppFolderName);
  if (userFolder.empty()) return;
  const std::string userPath = platform::JoinPath(userFolder, kSettingsFileName);
  if (userPath == app.IniPath || !platform::MakeFolders(userFolder)) return;
  if (SaveSettingsTo(userPath, app.settings, topPixels, leftPixels)) app.IniPath = userPath;
}

}  // namespace tavik
