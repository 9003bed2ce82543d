// The smallest window program over the platform layer (the headless backend natively): one
// window, shown, and the event loop. "-q" ends as soon as the window is shown.
#include <cstring>

#include "platform/events.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  platform::Window window(platform::WindowOptions{"minwin", false, false});
  window.Resize(95, 95);
  window.Move(100, 100);
  window.Show();
  if (argc > 1 && std::strcmp(argv[1], "-q") == 0) return 0;
  return platform::RunEventLoop();
}
