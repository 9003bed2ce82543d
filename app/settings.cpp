#include "app/settings.h"

#include <limits>
#include <map>
#include <optional>

#include "app/constants.h"
#include "app/paths.h"
#include "platform/convert.h"
#include "platform/program.h"
#include "platform/profile.h"

namespace tavik {

using platform::RoundHalfEven;

const std::vector<std::string> kLoadOrder = {
    "Grad",        "TopMost",    "FormFix",        "Size",          "Color",
    "PinColor",    "FontName",   "FontSize",       "FontColor",     "FontColor1",
    "FontBold",    "FontItalic", "FontStrikethru", "FontUnderLine", "Top",
    "Left",        "PanelName",  "IntTim",         "MemClnSZ",      "AtClnMem",
    "AtClnMemUse", "AtClnMinIntTim", "0PinPos"};

namespace {

// A failed conversion leaves the field as it was: the start value, or the default below.
template <typename T>
T Or(std::optional<T> value, T fallback) {
  return value ? *value : fallback;
}

std::uint32_t ToColor(const std::string& text, std::uint32_t fallbackWhenEmpty) {
  if (text.empty()) return fallbackWhenEmpty;
  return static_cast<std::uint32_t>(Or(platform::ToInt32(text), 0));
}

std::uint8_t ByteOr(const std::string& text, std::uint8_t whenEmpty) {
  return text.empty() ? whenEmpty : Or<std::uint8_t>(platform::ToByte(text), 0);
}

// A position in the file (pixels) to twips; one that does not fit 32 bits fails and stays 0.
std::int32_t PixelsToTwips(const std::string& text, double twipsPerPixel) {
  const auto pixels = platform::ToSingle(text);
  if (!pixels) return 0;
  const double twips = RoundHalfEven(static_cast<double>(*pixels) * twipsPerPixel);
  if (twips < std::numeric_limits<std::int32_t>::min() ||
      twips > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<std::int32_t>(twips);
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

Settings LoadSettings(const SettingsSource& source, const platform::ScreenInfo& screen,
                      const platform::Rect& desktop, std::int32_t firstCleanSize) {
  std::map<std::string, std::string> texts;
  for (const auto& key : kLoadOrder) texts[key] = source.read(key);
  auto text = [&](const char* key) -> const std::string& { return texts[key]; };

  const std::int32_t intTim = Or(platform::ToInt32(text("IntTim")), 0);
  const std::int32_t memClnSZ = Or(platform::ToInt32(text("MemClnSZ")), 0);
  const std::int16_t atClnMemUse = Or<std::int16_t>(platform::ToInt16(text("AtClnMemUse")), 0);
  const std::int16_t atClnMinIntTim =
      Or<std::int16_t>(platform::ToInt16(text("AtClnMinIntTim")), 0);
  const std::int16_t zeroPinPos = Or<std::int16_t>(platform::ToInt16(text("0PinPos")), 0);

  Settings s;
  s.ScaleHalfWidth = 5;
  s.PinLength = static_cast<std::int16_t>(RoundHalfEven(s.ScaleHalfWidth * 0.85));
  s.MemClnSZ = memClnSZ != 0 ? memClnSZ : firstCleanSize;
  s.AtClnMem = Or<std::uint8_t>(platform::ToByte(text("AtClnMem")), 0);
  s.AtClnMemUse = atClnMemUse != 0 ? atClnMemUse : 95;
  s.AtClnMinIntTim = atClnMinIntTim != 0 ? atClnMinIntTim : 5;
  s.ZeroPinPos = zeroPinPos != 0 ? zeroPinPos : 35;
  s.IntTim = intTim != 0 ? intTim : 1000;

  s.PanelName = text("PanelName").empty() && !source.fileExists ? std::string(kDefaultPanelName)
                                                                : text("PanelName");

  s.Grad = ByteOr(text("Grad"), 1);
  s.TopMost = text("TopMost").empty() ? true : Or(platform::ToBool(text("TopMost")), false);
  s.FormFix = text("FormFix").empty() ? false : Or(platform::ToBool(text("FormFix")), false);

  if (text("Size").empty()) {
    s.Size = 95;
  } else {
    s.Size = Or<std::int16_t>(platform::ToInt16(text("Size")), 0);
    const float w = static_cast<float>(screen.widthPixels);
    const float h = static_cast<float>(screen.heightPixels);
    if (s.Size > w || s.Size > h)
      s.Size = static_cast<std::int16_t>(RoundHalfEven(h < w ? h : w));
    if (s.Size < 30) s.Size = 30;
  }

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

  // A hand-edited panel colour beyond 24 bits keeps its three low bytes.
  s.Color = ToColor(text("Color"), 0) & 0xFFFFFFu;
  s.PinColor = ToColor(text("PinColor"), 255);
  s.FontSize = text("FontSize").empty()
                   ? std::int16_t{10}
                   : Or<std::int16_t>(platform::ToInt16(text("FontSize")), 0);
  s.FontColor = ToColor(text("FontColor"), 16777215);
  s.FontColor1 = ToColor(text("FontColor1"), 255);
  s.FontBold = ByteOr(text("FontBold"), 0);
  s.FontItalic = ByteOr(text("FontItalic"), 0);
  s.FontStrikethru = ByteOr(text("FontStrikethru"), 0);
  s.FontUnderLine = ByteOr(text("FontUnderLine"), 0);

  s.FontName = text("FontName").empty() ? std::string(kDefaultFontName) : text("FontName");
  return s;
}

std::vector<std::pair<std::string, std::string>> SettingsLines(const Settings& s,
                                                               float topPixels,
                                                               float leftPixels) {
  auto num = [](auto v) { return std::to_string(v); };
  // A colour is written as the signed 32-bit number the loader reads back.
  auto colour = [](std::uint32_t v) { return std::to_string(static_cast<std::int32_t>(v)); };
  return {
      {"TopMost", BoolText(s.TopMost)},
      {"FormFix", BoolText(s.FormFix)},
      {"Size", num(s.Size)},
      {"Top", platform::SingleToText(topPixels)},
      {"Left", platform::SingleToText(leftPixels)},
      {"Color", colour(s.Color)},
      {"PinColor", colour(s.PinColor)},
      {"FontName", s.FontName},
      {"FontSize", num(s.FontSize)},
      {"FontColor", colour(s.FontColor)},
      {"FontColor1", colour(s.FontColor1)},
      {"FontBold", num(s.FontBold)},
      {"FontItalic", num(s.FontItalic)},
      {"FontStrikethru", num(s.FontStrikethru)},
      {"FontUnderLine", num(s.FontUnderLine)},
      {"Grad", num(s.Grad)},
      {"PanelName", s.PanelName},
      {"IntTim", num(s.IntTim)},
      {"MemClnSZ", num(s.MemClnSZ)},
      {"AtClnMem", num(s.AtClnMem)},
      {"AtClnMemUse", num(s.AtClnMemUse)},
      {"AtClnMinIntTim", num(s.AtClnMinIntTim)},
      {"0PinPos", num(s.ZeroPinPos)},
  };
}

std::string ReadSetting(const std::string& iniPath, const std::string& section,
                        const std::string& key) {
  return platform::ReadProfileString(iniPath, section, key);
}

Settings LoadSettingsFrom(const std::string& iniPath, const platform::ScreenInfo& screen,
                          const platform::Rect& desktop, std::int32_t firstCleanSize) {
  SettingsSource source;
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
