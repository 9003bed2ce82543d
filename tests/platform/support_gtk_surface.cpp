// The GTK backend's image, read back pixel by pixel.
#include "painted_image.h"
#include "platform/gtk/native_handle.h"
#include "surface_support.h"

namespace platform_test {

const double kPointTolerance = 0.5;
const double kRadiusTolerance = 1;

std::optional<Landed> PixelOf(platform::Window& window, platform::Color color) {
  return painted::PixelOf(window, color, platform::gtk::ImagePixel);
}

std::optional<double> RadiusOf(platform::Window& window, platform::Color color) {
  return painted::RadiusOf(window, color, platform::gtk::ImagePixel);
}

}  // namespace platform_test
