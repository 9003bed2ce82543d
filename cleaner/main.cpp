// sorbela: started by the meter as "sorbela.dll -g <MiB>" (plain "sorbela" on a Linux desktop);
// always exits 0.
#include "cleaner/cleaner.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  try {
    sorbela::RunCleanerProgram(platform::ArgumentText(argc, argv));
  } catch (...) {
    // The meter waits for the end, not for a result: every path ends with 0.
  }
  return 0;
}
