// xclose PID: asks each top-level window of the process to close, as a window manager's
// close button does (a WM_DELETE_WINDOW message), for the windows that take that message.
// Exit code 0 when at least one was asked, 1 when the process has none.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

long PidOf(Display* display, Window window, Atom pidAtom) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success && data && count == 1 && format == 32)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

bool TakesDelete(Display* display, Window window, Atom deleteAtom) {
  Atom* protocols = nullptr;
  int count = 0;
  bool takes = false;
  if (XGetWMProtocols(display, window, &protocols, &count)) {
    for (int i = 0; i < count; ++i) takes = takes || protocols[i] == deleteAtom;
    XFree(protocols);
  }
  return takes;
}

// The windows below the root that carry the process's id: the clients themselves, or, under
// a window manager, the clients inside its frames.
void Collect(Display* display, Window window, Atom pidAtom, long pid, int depth,
             std::vector<Window>& found) {
  if (depth > 0 && PidOf(display, window, pidAtom) == pid) {
    found.push_back(window);
    return;
  }
  if (depth >= 3) return;
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned int i = 0; i < count; ++i)
    Collect(display, children[i], pidAtom, pid, depth + 1, found);
  if (children) XFree(children);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xclose PID\n");
    return 2;
  }
  const long pid = std::atol(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xclose: no display\n");
    return 2;
  }
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  const Atom protocolsAtom = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom deleteAtom = XInternAtom(display, "WM_DELETE_WINDOW", False);
  std::vector<Window> windows;
  Collect(display, DefaultRootWindow(display), pidAtom, pid, 0, windows);
  int asked = 0;
  for (Window window : windows) {
    if (!TakesDelete(display, window, deleteAtom)) continue;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocolsAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteAtom);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    ++asked;
  }
  XCloseDisplay(display);
  return asked > 0 ? 0 : 1;
}
