// Character cells: sizePoints * 4/3 pixels high, single-byte characters half as wide.
#include "platform/headless/text_metrics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/control_rules.h"

namespace platform::headless::detail {

namespace {

// Half-width cells: ASCII and the half-width katakana block.
bool IsSingleByteChar(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

// A cell is as high as the font and as wide as a full-width character: 9 points give 12 pixels, so
// a single-byte character takes 6.
double CellPixels(const FontSpec& font) { return font.sizePoints * 4 / 3; }

}  // namespace

std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                     : (lead >> 3) == 30 ? 4 : 1;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. E2 82 AC
    // starts with 2, then becomes 0x82 and 0x20AC.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    // The room is checked first, so the loop below never reads past the end of a cut-off sequence.
    bool valid = length == 1 || i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      point = (point << 6) | (next & 0x3F);
    }
    points.push_back(valid ? point : lead);
    // After a bad sequence only the lead is consumed, so the bytes behind it are looked at again:
    // E2 followed by "A" gives 0xE2 and then "A".
    i += valid ? length : 1;
  }
  return points;
}

// The reverse of CodePoints for well-formed text: U+00E9 becomes C3 A9. A stray byte does not
// survive the round trip, since 0xE2 comes back as the two bytes of U+00E2.
std::string Utf8(char32_t point) {
  std::string bytes;
  if (point < 0x80) {
    bytes += static_cast<char>(point);
  } else if (point < 0x800) {
    bytes += static_cast<char>(0xC0 | (point >> 6));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    bytes += static_cast<char>(0xE0 | (point >> 12));
    bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (point >> 18));
    bytes += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  }
  return bytes;
}

double TextWidthPixels(std::string_view text, const FontSpec& font) {
  const double cell = CellPixels(font);
  double widest = 0;
  for (const std::string_view line : LinesOf(text)) {
    double width = 0;
    for (char32_t c : CodePoints(line)) width += IsSingleByteChar(c) ? cell / 2 : cell;
    widest = std::max(widest, width);
  }
  return widest;
}

double TextHeightPixels(std::string_view text, const FontSpec& font) {
  return static_cast<double>(LinesOf(text).size()) * CellPixels(font);
}

double WrappedHeightPixels(std::string_view text, const FontSpec& font, int width) {
  double lines = 0;
  for (const std::string_view line : LinesOf(text)) {
    const double wide = TextWidthPixels(line, font);
    lines += width > 0 ? std::max(1.0, std::ceil(wide / width)) : 1;
  }
  return lines * CellPixels(font);
}

int CaptionWidthPixels(std::string_view text, const FontSpec& font, int beside) {
  return static_cast<int>(std::ceil(TextWidthPixels(text, font))) + beside;
}

int CaptionHeightPixels(std::string_view text, const FontSpec& font, int width, int beside) {
  // A positive width that `beside` uses up becomes 1, because 0 would tell WrappedHeightPixels to
  // break nothing.
  const int inside = width > 0 ? std::max(width - beside, 1) : 0;
  return static_cast<int>(std::ceil(WrappedHeightPixels(text, font, inside)));
}

}  // namespace platform::headless::detail
