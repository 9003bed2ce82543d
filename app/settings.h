// Loading and saving the settings record: the 23 keys, their defaults, limits and forms.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/state.h"
#include "platform/screen.h"

namespace tavik {

// The keys in the order they are read (they are written in another order, SettingsLines').
extern const std::vector<std::string> kLoadOrder;

// The smallest gauge, in pixels: a stored Size below it is raised to it, the options refuse it.
inline constexpr std::int16_t kMinimumSize = 30;

struct SettingsSource {
  std::function<std::string(const std::string& key)> read;
  bool fileExists = false;
};

// Fills a record from the file's texts with defaults and rules. The gauge window then gets
// Size x Size pixels and the sampling timer IntTim milliseconds (the caller applies both).
// A stored position is kept inside the desktop of all monitors (pixels), so that a gauge
// left on another monitor comes back there; the size and the default place come from the
// primary screen.
Settings LoadSettings(const SettingsSource& source, const platform::ScreenInfo& screen,
                      const platform::Rect& desktop, std::int32_t firstCleanSize);

// Every key as it is written, in the written order; Top and Left are the window's position in
// pixels.
std::vector<std::pair<std::string, std::string>> SettingsLines(const Settings& settings,
                                                               float topPixels,
                                                               float leftPixels);

// The text of one key of the file at IniPath.
std::string ReadSetting(const std::string& iniPath, const std::string& section,
                        const std::string& key);

// Loads from the file at iniPath.
Settings LoadSettingsFrom(const std::string& iniPath, const platform::ScreenInfo& screen,
                          const platform::Rect& desktop, std::int32_t firstCleanSize);

// Writes every key into the file at iniPath; false when the file could not be written. A file
// that the start-up choice would not take (platform::CanWriteFile) is not written at all.
bool SaveSettingsTo(const std::string& iniPath, const Settings& settings, float topPixels,
                    float leftPixels);

// Saves at the close: into IniPath (waited for while another program holds it, as at the
// start), or, when that file cannot be written, into the user's settings folder, which then
// becomes IniPath.
void SaveSettings(AppState& app, float topPixels, float leftPixels);

}  // namespace tavik
