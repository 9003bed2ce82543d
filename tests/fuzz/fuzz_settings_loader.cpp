// Any settings file loads into a record whose every field keeps its limits, the same from
// memory and from a real file; the saved record loads back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/constants.h"
#include "app/settings.h"
#include "platform/convert.h"
#include "platform/inifile.h"
#include "scratch_folder.h"

namespace {

using tavik::Settings;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_settings_loader: %s\n", what);
  std::abort();
}

struct Screen {
  platform::ScreenInfo info;
  platform::Rect desktop;  // all monitors, holding the primary one
};

// A few machines: one monitor, a second one left of or above the primary, other dpi.
const Screen kScreens[] = {
    {{1024, 768, 15, 15}, {0, 0, 1024, 768}},
    {{1920, 1080, 15, 15}, {-1280, 0, 1920, 1080}},
    {{800, 600, 12, 12}, {0, -600, 800, 600}},
    {{3840, 2160, 7.5, 7.5}, {0, 0, 7680, 2160}},
    {{640, 480, 15, 20}, {0, 0, 640, 480}},
};

const std::string& TempFile() {
  static const fuzz::ScratchFolder folder("fuzz-settings");
  static const std::string path = folder.path() + "/tavik.ini";
  return path;
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// The first field in which two records differ, or "" when none does.
std::string FirstDifference(const Settings& a, const Settings& b) {
#define TAVIK_SAME(field) \
  if (a.field != b.field) return #field
  TAVIK_SAME(Grad);
  TAVIK_SAME(TopMost);
  TAVIK_SAME(FormFix);
  TAVIK_SAME(Top);
  TAVIK_SAME(Left);
  TAVIK_SAME(Size);
  TAVIK_SAME(ScaleHalfWidth);
  TAVIK_SAME(Color);
  TAVIK_SAME(PinColor);
  TAVIK_SAME(PinLength);
  TAVIK_SAME(FontName);
  TAVIK_SAME(FontSize);
  TAVIK_SAME(FontColor);
  TAVIK_SAME(FontColor1);
  TAVIK_SAME(FontBold);
  TAVIK_SAME(FontItalic);
  TAVIK_SAME(FontStrikethru);
  TAVIK_SAME(FontUnderLine);
  TAVIK_SAME(PanelName);
  TAVIK_SAME(IntTim);
  TAVIK_SAME(MemClnSZ);
  TAVIK_SAME(AtClnMem);
  TAVIK_SAME(AtClnMemUse);
  TAVIK_SAME(AtClnMinIntTim);
  TAVIK_SAME(ZeroPinPos);
#undef TAVIK_SAME
  return "";
}

void CheckLimits(const Settings& s, const Screen& screen, const std::string& content,
                 std::int32_t firstCleanSize) {
  auto text = [&](const char* key) {
    return platform::inifile::ReadFrom(content, tavik::kSettingsSection, key);
  };
  const int shorter = std::min(screen.info.widthPixels, screen.info.heightPixels);
  if (text("Size").empty()) Check(s.Size == 95, "an empty Size is not 95");
  Check(s.Size >= 30 && s.Size <= std::max(30, shorter), "Size outside 30 .. the screen");

  // A stored position keeps the whole height, and some of the width, on the desktop.
  const double tx = screen.info.twipsPerPixelX, ty = screen.info.twipsPerPixelY;
  if (!text("Top").empty()) {
    Check(s.Top >= screen.desktop.top * ty, "Top above the desktop");
    Check(s.Top + s.Size * ty <= screen.desktop.bottom * ty + 0.5, "Top below the desktop");
  }
  if (!text("Left").empty()) {
    Check(s.Left + s.Size * tx >= screen.desktop.left * tx - 0.5, "wholly left of the desktop");
    Check(s.Left + s.Size * tx <= screen.desktop.right * tx + 0.5, "Left past the right edge");
  }

  Check(s.IntTim != 0, "a zero timer interval");
  Check(s.AtClnMemUse != 0 && s.AtClnMinIntTim != 0 && s.ZeroPinPos != 0, "a zero limit");
  const auto memClnSZ = platform::ToInt32(text("MemClnSZ"));
  Check(s.MemClnSZ == (memClnSZ && *memClnSZ ? *memClnSZ : firstCleanSize),
        "MemClnSZ is neither the file's nor the first slot");
  Check(s.Color <= 0xFFFFFFu, "a panel colour beyond 24 bits");
  Check(s.ScaleHalfWidth == 5 && s.PinLength == 4, "the fixed fields changed");
  Check(!s.FontName.empty(), "an empty font name");
  Check(s.FontName.size() <= 1023 && s.PanelName.size() <= 1023, "a text beyond 1023 bytes");
  if (text("TopMost").empty()) Check(s.TopMost, "an empty TopMost is not True");
  const auto grad = platform::ToByte(text("Grad"));
  Check(s.Grad == (text("Grad").empty() ? 1 : grad ? *grad : 0), "Grad is not the file's");
}

// Whether the profile service stores a text as it is: one line, no blanks around it and no
// pair of quotes around the whole (a read takes those off).
bool StoredAsIs(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return false;
  if (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                        text.back() == '\t'))
    return false;
  return !(text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
           text.back() == text.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  const std::size_t hash = std::hash<std::string>{}(content);
  const Screen& screen = kScreens[hash % std::size(kScreens)];
  const std::int32_t firstCleanSize = static_cast<std::int32_t>(hash / 7 % 3) * 16;

  tavik::SettingsSource source;
  source.fileExists = true;
  source.read = [&](const std::string& key) {
    return platform::inifile::ReadFrom(content, tavik::kSettingsSection, key);
  };
  const Settings loaded = tavik::LoadSettings(source, screen.info, screen.desktop, firstCleanSize);
  CheckLimits(loaded, screen, content, firstCleanSize);

  // The file steps are slow (every save rewrites the file 23 times): one input in four.
  if (hash % 4 != 0) return 0;

  // The same bytes in a file on disk give the same record.
  const std::string& path = TempFile();
  WriteFile(path, content);
  const Settings fromFile = tavik::LoadSettingsFrom(path, screen.info, screen.desktop,
                                                    firstCleanSize);
  Check(FirstDifference(loaded, fromFile).empty(), "the file and the text load differently");

  // Saved over the same file and loaded again, the record stays as it was, and nothing but
  // the file is left.
  const float topPixels = static_cast<float>(loaded.Top / screen.info.twipsPerPixelY);
  const float leftPixels = static_cast<float>(loaded.Left / screen.info.twipsPerPixelX);
  if (tavik::SaveSettingsTo(path, loaded, topPixels, leftPixels)) {
    const Settings again = tavik::LoadSettingsFrom(path, screen.info, screen.desktop,
                                                   firstCleanSize);
    if (StoredAsIs(loaded.FontName) && StoredAsIs(loaded.PanelName))
      Check(FirstDifference(loaded, again).empty(),
            ("the saved record loads differently: " + FirstDifference(loaded, again)).c_str());
  } else {
    Check(false, "the save into a writable folder failed");
  }
  std::error_code ignored;
  Check(!std::filesystem::exists(path + ".tmp", ignored), "a temporary file was left");
  return 0;
}
