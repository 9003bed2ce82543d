// Handing a link to the system.
#pragma once
#include <string>

namespace platform {

// Opens a mail or web link with the user's program for it ("open"); false when none could.
bool OpenLink(const std::string& link);

}  // namespace platform
