// The settings file's line ending in memory tests (the profile service:
// platform/posix/profile.cpp).
#include "platform/inifile.h"
#include "platform/posix/profile.h"

namespace platform::posix {

const char* ProfileNewline() { return inifile::kUnixNewline; }

}  // namespace platform::posix
