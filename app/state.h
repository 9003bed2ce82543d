// The meter's program-wide state: the settings record, the memory sample and what start-up
// fixes once.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "app/process_growth.h"
#include "app/use_history.h"

namespace tavik {

// Every persisted option, each field named after its key, plus two fixed fields.
struct Settings {
  std::uint8_t Grad = 0;
  bool TopMost = false;
  bool FormFix = false;
  std::int32_t Top = 0;   // twips
  std::int32_t Left = 0;  // twips
  std::int16_t Size = 0;  // pixels
  std::int16_t ScaleHalfWidth = 0;
  std::uint32_t Color = 0;  // 0x00BBGGRR
  std::uint32_t PinColor = 0;
  std::int16_t PinLength = 0;
  std::string FontName;
  std::int16_t FontSize = 0;
  std::uint32_t FontColor = 0;
  std::uint32_t FontColor1 = 0;
  std::uint8_t FontBold = 0;
  std::uint8_t FontItalic = 0;
  std::uint8_t FontStrikethru = 0;
  std::uint8_t FontUnderLine = 0;
  std::string PanelName;
  std::int32_t IntTim = 0;    // milliseconds
  std::int32_t MemClnSZ = 0;  // MiB
  std::uint8_t AtClnMem = 0;
  std::int16_t AtClnMemUse = 0;
  std::int16_t AtClnMinIntTim = 0;
  std::int16_t ZeroPinPos = 0;  // the key "0PinPos"
};

// Byte counts are 64-bit: today's machines hold more than 32 bits can count.
struct MemorySample {
  std::uint64_t TotalPhys = 0;
  std::uint64_t AvailPhys = 0;
  std::int32_t MemUse = 0;  // percent
};

using CleanSizeTable = std::array<std::int32_t, 10>;  // MiB, 0 for an empty slot

struct AppState {
  Settings settings;
  MemorySample sample;
  std::int32_t PinPos = 0;  // a scale step; 0PinPos + 50 passes 16 bits
  CleanSizeTable MemClnSZList{};
  std::string IniPath;
  std::string MemClnPath;
  bool MemClnExists = false;
  std::int32_t AtClnMinIntLeft = 0;
  // What the tip tells of the last minutes: the use of each sample, each program's growth.
  UseHistory useHistory;
  ProcessGrowth growth;
};

}  // namespace tavik
