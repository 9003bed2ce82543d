// Starting the cleaner and waiting for it while the meter's windows stay responsive.
#pragma once
#include <cstdint>
#include <string>

namespace tavik {

// Starts the cleaner with "-g" and the size, without taking the focus, and returns when it
// has ended, however it ended. False when it could not be started.
bool RunCleaner(const std::string& memClnPath, std::int32_t memClnSZ);

}  // namespace tavik
