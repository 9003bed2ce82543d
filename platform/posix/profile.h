// What a POSIX backend gives the shared profile service (platform/posix/profile.cpp).
#pragma once

namespace platform::posix {

// The line ending of a settings file the profile service makes; an existing file keeps its own.
const char* ProfileNewline();

}  // namespace platform::posix
