// Names and texts of the meter that are fixed once, here.
#pragma once

namespace tavik {

inline constexpr char kSettingsFileName[] = "tavik.ini";
inline constexpr char kSettingsSection[] = "Setting";
inline constexpr char kCleanerFileName[] = "sorbela.dll";
inline constexpr char kAppFolderName[] = "tavik";
// Written beside the programs by their installation alone (the package, cmake --install).
inline constexpr char kInstalledMarkerName[] = "installed";
inline constexpr char kInstanceName[] = "Vantel.tavik.MemoryMeter";

inline constexpr char kAlreadyRunningText[] = "既に起動しています。";
inline constexpr char kProductTitle[] = "Vantel メモリメーター";
inline constexpr char kGaugeWindowTitle[] = "tavik";

inline constexpr char kDefaultFontName[] = "ＭＳ ゴシック";
inline constexpr char kDefaultPanelName[] = "Vantel";

}  // namespace tavik

namespace tavik {

// The maker's own, shown in the About box.
inline constexpr char kVersion[] = "1.25";
inline constexpr char kMakerMail[] = "tavik@vantel.example";
inline constexpr char kMakerWeb[] = "https://vantel.example/tavik/";
inline constexpr char kCopyright[] = "Copyright (C) 2026 Vantel. All rights reserved.";

}  // namespace tavik
