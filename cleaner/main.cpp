// sorbela: started by the meter as "sorbela.dll -g <MiB>" (plain "sorbela" on a Linux desktop);
// always exits 0.
#include "cleaner/cleaner.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  try {
    sorbela::CleanWatch watch;
    // Once the memory is given back the program ends there, and the notice goes with it:
    // destroying the window first would cost the wait milliseconds under Wine.
    watch.onGivenBack = [] { platform::EndProgram(0); };
    sorbela::RunCleanerProgram(platform::ArgumentText(argc, argv), watch);
  } catch (...) {
    // The meter waits for the end, not for a result: every path ends with 0.
  }
  return 0;
}
