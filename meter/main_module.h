// Start-up of the meter.
#pragma once
#include <memory>

#include "app/state.h"
#include "meter/meter.h"

namespace tavik {

// Refuses a second copy, fixes the paths, looks for the cleaner and builds the gauge.
// Returns the running meter (the event loop carries the program from there), or none when
// the program is to end; exitCode says with what.
std::unique_ptr<Meter> StartMeter(AppState& app, int& exitCode);

// The whole program: the answer to --help or --version where the system's programs take
// options, else StartMeter, then the event loop until the gauge closes.
int Main(int argc, char** argv);

}  // namespace tavik
