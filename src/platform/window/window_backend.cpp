// The SDL2 window: presents the screen, brings in the host's keyboard and mouse, ticks in real time.
#include "platform/window/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "rules/cp437.h"
#include "platform/dos.h"
#include "platform/machine_state.h"
#include "platform/screen.h"
#include "platform/window/host_keys.h"
#include "platform/window/picture_layout.h"
#include "platform/window/speaker_sound.h"
#include "platform/window/stop_watch.h"
#include "platform/window/surface_picture.h"
#include "platform/window/tick_source.h"
#include "platform/window/window_icon.h"
#include "platform/window/x_errors.h"

namespace {

constexpr char WindowTitle[] = "Talmero";

// Host mouse buttons to the mouse driver's bits: 0 left, 1 right, 2 middle.
uint16_t DriverButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// F12: talmero-NNNN.png in the current directory, the first number that no file has yet; a file
// that is there is never written over. The picture goes on while a screenshot that cannot be
// written is said on standard error.
void TakeScreenshot() {
  constexpr int LastNumber = 9999;
  const auto nameOf = [](int n) {
    char name[32];
    std::snprintf(name, sizeof name, "talmero-%04d.png", n);
    return std::string(name);
  };
  std::string name;
  errno = 0;
  if (WriteScreenshotUnderNewName(nameOf, LastNumber, name)) return;
  const int error = errno;
  if (error == EEXIST) {
    std::fprintf(stderr, "talmero: no screenshot written: %s to %s are all there already\n",
                 nameOf(1).c_str(), name.c_str());
    return;
  }
  std::fprintf(stderr, "talmero: could not write the screenshot %s%s%s\n", name.c_str(),
               error != 0 ? ": " : "", error != 0 ? std::strerror(error) : "");
}

// SDL's off-screen and dummy video drivers (and its evdev one, a dummy that reads the input
// devices) show nothing; they are used only when asked for.
bool ShowsNothing(const char* driver) {
  return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0 ||
         SDL_strcmp(driver, "evdev") == 0;
}

// The drivers that hand the window's pixels to the display themselves. Asked for a surface, SDL
// would first open a hidden OpenGL window on them to decide whether a texture is faster: a whole
// 3-D stack for a 16-colour picture. Elsewhere (Wayland, KMS) SDL's own choice stands.
bool DrawsItsOwnSurface(const char* driver) {
  return SDL_strcmp(driver, "x11") == 0 || ShowsNothing(driver);
}

const char* AskedVideoDriver() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked != nullptr && *asked != 0 ? asked : nullptr;
}

// Wayland finds a compositor's socket by name in XDG_RUNTIME_DIR, or by its full path; without
// either it could only complain on standard error.
bool WaylandCanBeAsked() {
  const char* socket = SDL_getenv("WAYLAND_DISPLAY");
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  return (socket != nullptr && socket[0] == '/') || (runtime != nullptr && *runtime != 0);
}

// Without a session bus to reach, D-Bus would start one of its own (dbus-launch) for SDL's input
// method and screen saver: a daemon the game does not need, which also slows the start.
void LeaveDbusUnstarted() {
  const char* bus = SDL_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (bus == nullptr || *bus == 0) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

// Video and events on the driver SDL_VIDEODRIVER names, or else on the first real display. Once
// up (WindowDisplayReachable), they are taken again without a second start.
bool StartVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == (SDL_INIT_VIDEO | SDL_INIT_EVENTS))
    return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  // The machine's own stop signals end the run with their exit codes; SDL must not take them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  LeaveDbusUnstarted();
  if (AskedVideoDriver()) return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  for (int n = 0; n < SDL_GetNumVideoDrivers(); ++n) {
    const char* driver = SDL_GetVideoDriver(n);
    if (ShowsNothing(driver) || (SDL_strcmp(driver, "wayland") == 0 && !WaylandCanBeAsked()))
      continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
  }
  return false;
}

// The one line of a run that found no display, naming the display it tried.
std::string NoDisplayMessage() {
  if (const char* asked = AskedVideoDriver())
    return std::string("no display: SDL_VIDEODRIVER=") + asked + ": " + SDL_GetError();
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  const bool hasX = x != nullptr && *x != 0;
  const bool hasWayland = wayland != nullptr && *wayland != 0;
  if (!hasX && !hasWayland) return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::string tried;
  if (hasX) tried = std::string("the X display \"") + x + "\"";
  if (hasX && hasWayland) tried += " nor ";
  if (hasWayland) tried += std::string("the Wayland display \"") + wayland + "\"";
  return "cannot open " + tried;
}

class WindowBackend : public Backend {
 public:
  explicit WindowBackend(Machine& machine);
  ~WindowBackend() override;
  bool Usable() const { return videoUp_; }

  void Poll(PollKind kind) override;
  void StartTicks() override;
  void OpenSound();
  void StopTicks() override;
  void SpeakerChanged(unsigned hertz) override { sound_.ToneChanged(hertz); }
  void ScreenOpened() override;
  void ScreenClosed() override;
  void ShowScreen() override { PresentIfChanged(); }

 private:
  bool HandleEvents();  // true when something new came: a key, motion, a button or a tick's news
  bool HandleEvent(const SDL_Event& event, bool& buttonsChanged);
  bool HandleKeyDown(const SDL_KeyboardEvent& key);
  bool HandleTypedText(const char* utf8);
  bool TrackPointer(int windowX, int windowY);
  void SyncPointer();
  void OpenWindow();
  SDL_Rect UsableBounds();
  WindowSize SizeAtScale(int scale);
  int FittingScale(int width, int height);
  void FitWindowToScreen();
  void ToggleFullScreen();
  void UpdateLayout();
  void PresentIfChanged();
  void Present();
  void PresentTimeBarIfChanged();
  void PushWake(uint32_t type, std::atomic<bool>& pending);
  void TakeTimeBarEvent();

  // First, so that it goes last: the window's own end may wait on a display that hangs too.
  StopWatch stopWatch_;
  Machine& machine_;
  int requestedScale_;
  bool fullScreen_;
  bool mute_;
  bool timeBar_;
  bool soundToOpen_ = false;  // after the first picture: the device's start is no part of it
  bool videoUp_ = false;  // with the event queue
  uint32_t wakeEvent_ = 0;
  uint32_t timeBarEvent_ = 0;
  std::atomic<bool> wakePending_{false};
  std::atomic<bool> timeBarPending_{false};
  TimeLeft tickTime_;   // what the tick thread last saw of the time left
  TimeLeft drawnTime_;  // what the bar shows

  SDL_Window* window_ = nullptr;
  int pictureWidth_ = 0;  // the screen size the window shows
  int pictureHeight_ = 0;
  int fittedWidth_ = 0;  // the screen size the window was last fitted to
  int fittedHeight_ = 0;
  int windowScale_ = 1;
  SDL_Rect windowedPlace_{0, 0, 0, 0};  // where the window was before it went full screen
  uint64_t presentedGeneration_ = 0;
  bool presentNeeded_ = true;
  PictureLayout layout_;

  PointerTracker pointer_;
  bool pointerSynced_ = false;
  uint16_t buttons_ = 0;
  bool typedTextAllowed_ = true;

  TickSource ticks_;
  SpeakerSound sound_;
};

WindowBackend::WindowBackend(Machine& machine)
    : stopWatch_(&machine),
      machine_(machine),
      requestedScale_(machine.options.scale),
      fullScreen_(machine.options.fullscreen),
      mute_(machine.options.mute),
      timeBar_(machine.options.timeBar),
      sound_(machine) {
  // Video and events come up with the machine, so that a run without a display ends before it
  // starts; the window itself opens with the graphics screen.
  LetGoneWindowWakeUpsPass();  // first, so that SDL's own handler hands such errors on to it
  if (StartVideo()) {
    videoUp_ = true;
    wakeEvent_ = SDL_RegisterEvents(2);
    timeBarEvent_ = wakeEvent_ + 1;
    if (DrawsItsOwnSurface(SDL_GetCurrentVideoDriver()))
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

WindowBackend::~WindowBackend() {
  StopTicks();
  if (window_) SDL_DestroyWindow(window_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::StartTicks() {
  soundToOpen_ = !mute_;
  // The main line sleeps through ticks that change nothing it waits for; the time bar is drawn
  // anew when the time left changed, without waking the game.
  ticks_.Start([this] {
    if (DeliverTick(machine_)) {
      PushWake(wakeEvent_, wakePending_);
    } else if (timeBar_ && GameTimeLeft(machine_) != tickTime_) {
      tickTime_ = GameTimeLeft(machine_);
      PushWake(timeBarEvent_, timeBarPending_);
    }
  });
}

// At the first poll, once the first picture is out: no tone comes before the game has started.
void WindowBackend::OpenSound() {
  soundToOpen_ = false;
  if (!sound_.Open())
    std::fprintf(stderr, "talmero: no sound device (%s): the game plays silently\n", SDL_GetError());
}

void WindowBackend::StopTicks() {
  ticks_.Stop();
  soundToOpen_ = false;
  sound_.Close();
}

// The tick thread pushes one wake-up of a kind at a time (pending until the main line takes it), so
// that a busy main line never floods the queue.
void WindowBackend::PushWake(uint32_t type, std::atomic<bool>& pending) {
  if (!videoUp_ || wakeEvent_ == static_cast<uint32_t>(-1)) return;
  if (pending.exchange(true)) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
}

void WindowBackend::ScreenOpened() {
  OpenWindow();
  FitWindowToScreen();
}

void WindowBackend::ScreenClosed() { presentNeeded_ = true; }

void WindowBackend::OpenWindow() {
  if (window_) return;
  const Screen& screen = CurrentScreen();
  pictureWidth_ = screen.width > 0 ? screen.width : 640;
  pictureHeight_ = screen.height > 0 ? screen.height : 480;
  windowScale_ = FittingScale(pictureWidth_, pictureHeight_);
  const WindowSize size = SizeAtScale(windowScale_);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, flags);
  if (!window_ || !SDL_GetWindowSurface(window_)) {
    std::fprintf(stderr, "talmero: no window: %s\n", SDL_GetError());
    Halt(1);
  }
  SetWindowIcon(window_);
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StartTextInput();
  pointerSynced_ = false;
}

SDL_Rect WindowBackend::UsableBounds() {
  SDL_Rect usable{0, 0, pictureWidth_, pictureHeight_ + TitleBarAllowance};
  const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
  SDL_GetDisplayUsableBounds(display, &usable);
  return usable;
}

// The window for the picture at a scale, with the time bar's own strip where the desktop has
// room (the off-screen drivers have no desktop: always).
WindowSize WindowBackend::SizeAtScale(int scale) {
  if (ShowsNothing(SDL_GetCurrentVideoDriver()))
    return WindowSizeFor(scale, pictureWidth_, pictureHeight_, timeBar_, INT32_MAX / 2, INT32_MAX / 2);
  const SDL_Rect usable = UsableBounds();
  return WindowSizeFor(scale, pictureWidth_, pictureHeight_, timeBar_, usable.w, usable.h);
}

// The asked-for scale, or the largest that fits the desktop; an asked-for scale that does not
// fit is lowered, with a word to the player.
int WindowBackend::FittingScale(int width, int height) {
  const SDL_Rect usable = UsableBounds();
  const int largest = DefaultWindowScale(usable.w, usable.h, width, height);
  if (requestedScale_ <= 0) return largest;
  // The off-screen drivers have no desktop to fit: what is asked for stands.
  if (requestedScale_ <= largest || ShowsNothing(SDL_GetCurrentVideoDriver())) return requestedScale_;
  std::fprintf(stderr, "talmero: --scale=%d does not fit the desktop (%d x %d): scale %d\n",
               requestedScale_, usable.w, usable.h, largest);
  requestedScale_ = largest;  // said once
  return largest;
}

// A new screen size: a window that shows it at the chosen scale. The window was made for the
// first screen already.
void WindowBackend::FitWindowToScreen() {
  const Screen& screen = CurrentScreen();
  if (!screen.open || (fittedWidth_ == screen.width && fittedHeight_ == screen.height)) return;
  const bool resized = fittedWidth_ > 0;
  fittedWidth_ = pictureWidth_ = screen.width;
  fittedHeight_ = pictureHeight_ = screen.height;
  if (resized) {
    windowScale_ = FittingScale(screen.width, screen.height);
    const WindowSize size = SizeAtScale(windowScale_);
    if (!fullScreen_) SDL_SetWindowSize(window_, size.width, size.height);
  }
  UpdateLayout();
  presentNeeded_ = true;
}

// Leaving full screen gives the window back its place and size from before.
void WindowBackend::ToggleFullScreen() {
  if (!fullScreen_) {
    SDL_GetWindowPosition(window_, &windowedPlace_.x, &windowedPlace_.y);
    SDL_GetWindowSize(window_, &windowedPlace_.w, &windowedPlace_.h);
  }
  fullScreen_ = !fullScreen_;
  SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullScreen_) {
    if (windowedPlace_.w > 0) {
      SDL_SetWindowSize(window_, windowedPlace_.w, windowedPlace_.h);
      SDL_SetWindowPosition(window_, windowedPlace_.x, windowedPlace_.y);
    } else if (pictureWidth_ > 0) {  // the run started full screen
      const WindowSize size = SizeAtScale(windowScale_);
      SDL_SetWindowSize(window_, size.width, size.height);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  UpdateLayout();
  Present();
}

void WindowBackend::UpdateLayout() {
  const SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface) layout_ = FitPicture(surface->w, surface->h, pictureWidth_, pictureHeight_, timeBar_);
}

void WindowBackend::PresentIfChanged() {
  if (!window_) return;
  const Screen& screen = CurrentScreen();
  if (screen.open) FitWindowToScreen();
  if (presentNeeded_ || (screen.open && screen.generation != presentedGeneration_)) Present();
}

void WindowBackend::Present() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
  if (!surface) return;
  const Screen& screen = CurrentScreen();
  PictureSource picture;
  if (screen.open && pictureWidth_ > 0) {
    layout_ = FitPicture(surface->w, surface->h, pictureWidth_, pictureHeight_, timeBar_);
    picture.pixels = screen.pixels.data();
    picture.width = screen.width;
    picture.height = screen.height;
    for (int n = 0; n < 16; ++n) picture.rgb[n] = PaletteRgb(screen.colours, n);
    presentedGeneration_ = screen.generation;
  }
  DrawPicture(surface, picture, layout_);
  drawnTime_ = GameTimeLeft(machine_);
  DrawTimeBar(surface, layout_, drawnTime_);
  SDL_UpdateWindowSurface(window_);
  presentNeeded_ = false;
}

void WindowBackend::TakeTimeBarEvent() {
  timeBarPending_ = false;
  PresentTimeBarIfChanged();
}

// Only the strip goes to the display.
void WindowBackend::PresentTimeBarIfChanged() {
  if (!window_ || layout_.timeStrip.Empty() || GameTimeLeft(machine_) == drawnTime_) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  drawnTime_ = GameTimeLeft(machine_);
  DrawTimeBar(surface, layout_, drawnTime_);
  const WindowArea& strip = layout_.timeStrip;
  const SDL_Rect rect{strip.left, strip.top, strip.width, strip.height};
  SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
}

void WindowBackend::Poll(PollKind kind) {
  PresentIfChanged();
  PresentTimeBarIfChanged();
  if (soundToOpen_) OpenSound();
  if (!pointerSynced_) SyncPointer();
  if (HandleEvents()) return;
  // Keys that came together wait in the buffer: a key test that will find one must not sleep.
  if (kind == PollKind::KeyTest && KeyWaiting()) return;
  // Until a host event, or a tick that raised what the game waits for; the time bar is drawn anew
  // meanwhile.
  SDL_Event event;
  for (;;) {
    if (!SDL_WaitEvent(&event)) return;
    if (event.type != timeBarEvent_) break;
    TakeTimeBarEvent();
  }
  bool buttonsChanged = false;
  HandleEvent(event, buttonsChanged);
  if (!buttonsChanged) HandleEvents();
}

bool WindowBackend::HandleEvents() {
  if (!videoUp_) return false;
  bool news = false;
  bool buttonsChanged = false;
  SDL_Event event;
  // A button change ends the pass, so that the game sees every press and release, however
  // quick the click.
  while (!buttonsChanged && SDL_PollEvent(&event)) news |= HandleEvent(event, buttonsChanged);
  return news;
}

bool WindowBackend::HandleEvent(const SDL_Event& event, bool& buttonsChanged) {
  // The game looks at once at what the tick raised: it may have seen the flag still down just
  // before this poll.
  if (event.type == wakeEvent_) {
    wakePending_ = false;
    return true;
  }
  if (event.type == timeBarEvent_) {
    TakeTimeBarEvent();
    return false;
  }
  switch (event.type) {
    case SDL_QUIT:
      Halt(0);
    case SDL_KEYDOWN:
      return HandleKeyDown(event.key);
    case SDL_TEXTINPUT:
      return HandleTypedText(event.text.text);
    case SDL_MOUSEMOTION:
      return TrackPointer(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool moved = TrackPointer(event.button.x, event.button.y);
      const uint16_t bit = DriverButtonBit(event.button.button);
      const uint16_t buttons = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      if (buttons == buttons_) return moved;
      buttons_ = buttons;
      SetMouseButtons(buttons_);
      buttonsChanged = true;
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateLayout();
          presentNeeded_ = true;
          PresentIfChanged();
          return false;
        case SDL_WINDOWEVENT_EXPOSED:
          presentNeeded_ = true;
          PresentIfChanged();
          return false;
        case SDL_WINDOWEVENT_ENTER:
          SyncPointer();
          return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // A release outside the window would never come: let go of every button.
          if (buttons_ == 0) return false;
          buttons_ = 0;
          SetMouseButtons(0);
          buttonsChanged = true;
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

bool WindowBackend::HandleKeyDown(const SDL_KeyboardEvent& key) {
  typedTextAllowed_ = TypedTextAllowed(key.keysym.mod);
  const HostKeyAction action = TranslateKeyDown(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
  switch (action.kind) {
    case HostKeyAction::Key:
      PushKey(action.key.character, action.key.scanCode);
      return true;
    case HostKeyAction::CtrlBreak:
      PressCtrlBreak();
      return true;
    case HostKeyAction::Screenshot:
      if (!key.repeat && CurrentScreen().open) TakeScreenshot();
      return false;
    case HostKeyAction::ToggleFullScreen:
      if (!key.repeat && window_) ToggleFullScreen();
      return false;
    case HostKeyAction::Nothing:
      return false;
  }
  return false;
}

bool WindowBackend::HandleTypedText(const char* utf8) {
  if (!typedTextAllowed_) return false;
  const std::string typed = Utf8ToCp437(utf8);
  for (char character : typed)
    PushKey(static_cast<uint8_t>(character), TypedKey(static_cast<uint8_t>(character)).scanCode);
  return !typed.empty();
}

// Window coordinates to output pixels (they differ on a high-density display), then to motion.
bool WindowBackend::TrackPointer(int windowX, int windowY) {
  if (!window_ || pictureWidth_ <= 0 || !CurrentScreen().open) return false;
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
    outputWidth = surface->w;
    outputHeight = surface->h;
  }
  if (windowWidth > 0 && windowHeight > 0 && outputWidth > 0) {
    windowX = windowX * outputWidth / windowWidth;
    windowY = windowY * outputHeight / windowHeight;
  }
  const MouseMotion motion = pointer_.MoveTo(windowX, windowY, layout_, pictureWidth_, pictureHeight_);
  if (motion.dx == 0 && motion.dy == 0) return false;
  AddMouseMotion(motion.dx, motion.dy);
  return true;
}

// The pointer may be over the window before it first moves there.
void WindowBackend::SyncPointer() {
  if (!window_ || !CurrentScreen().open) return;
  pointerSynced_ = true;
  if (SDL_GetMouseFocus() != window_) return;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  TrackPointer(x, y);
}

}  // namespace

bool HoldWindowDisplay(std::string& message) {
  StopWatch watch(nullptr);  // a display that takes the connection and then hangs
  LetGoneWindowWakeUpsPass();  // before video comes up, as for the window's own start
  if (StartVideo()) return true;
  message = NoDisplayMessage();
  return false;
}

void ReleaseWindowDisplay() {
  StopWatch watch(nullptr);  // its end may wait on a display that hangs
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<Backend> CreateWindowBackend(Machine& machine) {
  auto window = std::make_unique<WindowBackend>(machine);
  if (window->Usable()) return window;
  std::fprintf(stderr, "talmero: %s\n", NoDisplayMessage().c_str());
  return nullptr;
}
