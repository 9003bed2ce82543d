// Waits until rectangles of the X screen show the given colours, reading them about once a
// millisecond, and prints the wall-clock time (ns since the epoch) at which they first did.
//   bench_screen_wait PID TIMEOUT_MS X Y W H dark|light [X Y W H dark|light ...]
// dark: every pixel's red, green and blue at most 40; light: red and green at least 180.
// Exits 1 when the time runs out or the process PID has ended first.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct Area {
  int x, y, w, h;
  bool dark;
};

bool Shows(Display* display, Window root, const Area& area) {
  XImage* image = XGetImage(display, root, area.x, area.y, area.w, area.h, AllPlanes, ZPixmap);
  if (!image) return false;
  bool all = true;
  for (int y = 0; y < area.h && all; ++y)
    for (int x = 0; x < area.w && all; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const unsigned r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      all = area.dark ? (r <= 40 && g <= 40 && b <= 40) : (r >= 180 && g >= 180);
    }
  XDestroyImage(image);
  return all;
}

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8 || (argc - 3) % 5 != 0) {
    std::fprintf(stderr, "usage: %s PID TIMEOUT_MS X Y W H dark|light ...\n", argv[0]);
    return 2;
  }
  const int pid = std::atoi(argv[1]);
  const long long deadline = NowNs() + std::atoll(argv[2]) * 1000000LL;
  std::vector<Area> areas;
  for (int i = 3; i < argc; i += 5)
    areas.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                     std::atoi(argv[i + 3]), std::strcmp(argv[i + 4], "dark") == 0});
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const Window root = DefaultRootWindow(display);
  for (;;) {
    bool all = true;
    for (const Area& area : areas) all = all && Shows(display, root, area);
    if (all) {
      std::printf("%lld\n", NowNs());
      return 0;
    }
    if (NowNs() > deadline || (pid > 0 && kill(pid, 0) != 0)) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
