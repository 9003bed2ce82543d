// Plain value types shared by the platform layer and the programs above it.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// 0x00BBGGRR: red in the low byte.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

// Right and bottom exclusive, in pixels.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Screen or client pixels, as the call says.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct FontSpec {
  std::string name;
  double sizePoints = 0;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  bool underline = false;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

}  // namespace platform
