// Text measured by character cells, the same for the surface and the controls. Internal.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::headless::detail {

// Widest line in pixels: half a cell for single-byte characters, a whole one for others.
// A line feed, a carriage return and the pair of them each break the line.
double TextWidthPixels(std::string_view text, const FontSpec& font);
double TextHeightPixels(std::string_view text, const FontSpec& font);
// The height with each line broken into as many as the width takes (width 0: none broken).
double WrappedHeightPixels(std::string_view text, const FontSpec& font, int width);
// A control's caption in the window's font: what it needs beside the text's own size.
int CaptionWidthPixels(std::string_view text, const FontSpec& font, int beside);
int CaptionHeightPixels(std::string_view text, const FontSpec& font, int width, int beside);

// Code points of UTF-8 text; a stray byte counts as one character of its own.
std::vector<char32_t> CodePoints(std::string_view text);
std::string Utf8(char32_t point);

}  // namespace platform::headless::detail
