// The dialog face of a backend whose system has no colour of its own for it: the one the
// current themes of Windows give, which the layouts were made on.
#include "platform/controls.h"

namespace platform {

Color DialogFaceColor() { return Rgb(240, 240, 240); }

}  // namespace platform
