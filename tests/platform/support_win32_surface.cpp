// The Win32 backend's image, read back pixel by pixel.
#include "painted_image.h"
#include "platform/win32/native_handle.h"
#include "surface_support.h"

namespace platform_test {

const double kPointTolerance = 0.5;
const double kRadiusTolerance = 1;

std::optional<Landed> PixelOf(platform::Window& window, platform::Color color) {
  return painted::PixelOf(window, color, platform::win32::ImagePixel);
}

std::optional<double> RadiusOf(platform::Window& window, platform::Color color) {
  return painted::RadiusOf(window, color, platform::win32::ImagePixel);
}

}  // namespace platform_test
