// The X server's errors that the window lets pass: a wake-up event sent to a window that is gone.
#include "platform/window/x_errors.h"

#ifdef TALMERO_X11
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Stays at namespace scope: Xlib calls its error handler with no object of ours, so the handler
// finds the one it stands in front of here; set once, when the first window back end starts video.
std::atomic<ErrorHandler> HandlerBefore{nullptr};

int LetWakeUpsToGoneWindowsPass(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  const ErrorHandler before = HandlerBefore.load();
  return before != nullptr ? before(display, error) : 0;
}

}  // namespace

void LetGoneWindowWakeUpsPass() {
  const ErrorHandler current = XSetErrorHandler(LetWakeUpsToGoneWindowsPass);
  if (current != LetWakeUpsToGoneWindowsPass) HandlerBefore.store(current);
}

#else

void LetGoneWindowWakeUpsPass() {}

#endif
