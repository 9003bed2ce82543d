// The settings file's line ending on the desktop (the profile service: platform/posix/profile.cpp).
#include "platform/inifile.h"
#include "platform/posix/profile.h"

namespace platform::posix {

// The line ending the Windows build's files have, so that one file reads the same on either
// system.
const char* ProfileNewline() { return inifile::kWindowsNewline; }

}  // namespace platform::posix
