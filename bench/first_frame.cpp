// The time from a program's start to its first frame on the X display: it runs the program, watches
// every window the program maps, and takes the first drawing that puts a pixel other than black
// into one of them, at the moment the X server reports it. Prints the milliseconds on standard
// output, then ends the program.
//   first_frame [--timeout=S] PROGRAM [ARGUMENT...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program, with its output left out of the bench's own.
pid_t Start(char** argv) {
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    execvp(argv[0], argv);
    _exit(127);
  }
  return child;
}

// Errors about windows that went away between an event and a look at them are no failures.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Whether the area of the window (all of it when width is 0) shows a pixel other than black.
bool ShowsSomething(Display* display, Window window, int x, int y, int width, int height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return false;
  if (width == 0) {
    width = attributes.width;
    height = attributes.height;
  }
  width = std::min(width, attributes.width - x);
  height = std::min(height, attributes.height - y);
  if (width <= 0 || height <= 0) return false;
  XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool seen = false;
  for (int y = 0; y < image->height && !seen; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if ((XGetPixel(image, x, y) & 0xFFFFFF) != 0) {
        seen = true;
        break;
      }
    }
  }
  XDestroyImage(image);
  return seen;
}

// The window and every window inside it are watched: some programs draw into a child window, which
// may be mapped before its parent.
void Watch(Display* display, Window window, std::vector<Damage>& damages) {
  XSelectInput(display, window, SubstructureNotifyMask);
  damages.push_back(XDamageCreate(display, window, XDamageReportRawRectangles));
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
  for (unsigned n = 0; n < count; ++n) Watch(display, children[n], damages);
  if (children != nullptr) XFree(children);
}

// A program that does not end at SIGTERM within two seconds is killed.
void End(pid_t program) {
  kill(program, SIGTERM);
  int status = 0;
  for (int n = 0; n < 200; ++n) {
    if (waitpid(program, &status, WNOHANG) == program) return;
    usleep(10000);
  }
  kill(program, SIGKILL);
  waitpid(program, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  int timeoutSeconds = 20;
  if (argc > 1 && std::strncmp(argv[1], "--timeout=", 10) == 0) {
    timeoutSeconds = std::atoi(argv[1] + 10);
    ++first;
  }
  if (first >= argc) {
    std::fputs("usage: first_frame [--timeout=S] PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  int damageEvent = 0;
  int damageError = 0;
  if (display == nullptr || !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fputs("first_frame: no X display with the DAMAGE extension\n", stderr);
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t program = Start(argv + first);
  std::vector<Damage> damages;
  double shownAt = -1;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (shownAt < 0 && MillisecondsSince(start) < timeoutSeconds * 1000.0) {
    if (XPending(display) == 0) {
      poll(&connection, 1, 50);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    const double at = MillisecondsSince(start);
    if (event.type == MapNotify) {
      Watch(display, event.xmap.window, damages);
      if (ShowsSomething(display, event.xmap.window, 0, 0, 0, 0)) shownAt = at;
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
      const XRectangle& area = damage.area;
      if (ShowsSomething(display, damage.drawable, area.x, area.y, area.width, area.height))
        shownAt = at;
    }
  }
  End(program);
  for (Damage damage : damages) XDamageDestroy(display, damage);
  XCloseDisplay(display);
  if (shownAt < 0) {
    std::fprintf(stderr, "first_frame: %s showed nothing within %d s\n", argv[first], timeoutSeconds);
    return 1;
  }
  std::printf("%.1f\n", shownAt);
  return 0;
}
