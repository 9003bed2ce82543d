// Text measured by character cells, the same for the surface and the controls. Internal.
#pragma once
#include <string>

#include "platform/types.h"

namespace platform::headless::detail {

// Widest line in pixels: half a cell for single-byte characters, a whole one for others.
// A line feed, a carriage return and the pair of them each break the line.
double TextWidthPixels(const std::string& text, const FontSpec& font);
double TextHeightPixels(const std::string& text, const FontSpec& font);

}  // namespace platform::headless::detail
