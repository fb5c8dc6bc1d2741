// The SDL2 window: presents the screen, brings in the host's keyboard and mouse, ticks in real time.
#include "platform/window/window_backend.h"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "platform/dos.h"
#include "platform/screen.h"
#include "platform/window/host_keys.h"
#include "platform/window/picture_layout.h"
#include "platform/window/speaker_sound.h"
#include "platform/window/tick_source.h"
#include "platform/window/window_icon.h"

namespace {

constexpr char WindowTitle[] = "Talmero";
// A wait never sleeps longer than about one tick, even if a wake-up went missing.
constexpr int LongestSleepMs = 56;

// Host mouse buttons to the mouse driver's bits: 0 left, 1 right, 2 middle.
uint16_t DriverButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

// The first talmero-NNNN.png that is not there yet in the current directory.
std::string NextScreenshotName() {
  char name[32];
  for (int n = 1; n <= 9999; ++n) {
    std::snprintf(name, sizeof name, "talmero-%04d.png", n);
    std::error_code error;
    if (!std::filesystem::exists(name, error)) return name;
  }
  return "talmero-9999.png";
}

class WindowBackend : public Backend {
 public:
  explicit WindowBackend(const MachineOptions& options);
  ~WindowBackend() override;
  bool Usable() const { return videoUp_; }

  void Poll(PollKind kind) override;
  void StartTicks() override;
  void StopTicks() override;
  void ScreenOpened() override;
  void ScreenClosed() override;

 private:
  bool HandleEvents();  // true when something new came: a key, motion or a button change
  bool HandleEvent(const SDL_Event& event, bool& buttonsChanged);
  bool HandleKeyDown(const SDL_KeyboardEvent& key);
  bool HandleTypedText(const char* utf8);
  bool TrackPointer(int windowX, int windowY);
  void SyncPointer();
  void OpenWindow();
  void FitWindowToScreen();
  void ToggleFullScreen();
  void UpdateLayout();
  void PresentIfChanged();
  void Present();
  void WakeMainLine();

  int requestedScale_;
  bool fullScreen_;
  bool mute_;
  bool videoUp_ = false;  // with the event queue
  uint32_t wakeEvent_ = 0;
  std::atomic<bool> wakePending_{false};

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  int windowScale_ = 1;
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

WindowBackend::WindowBackend(const MachineOptions& options)
    : requestedScale_(options.scale), fullScreen_(options.fullscreen), mute_(options.mute) {
  // The machine's own stop signals end the run with their exit codes; SDL must not take them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Video and events come up with the machine, so that a run without a display ends before it
  // starts; the window itself opens with the graphics screen.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
    videoUp_ = true;
    wakeEvent_ = SDL_RegisterEvents(1);
  }
}

WindowBackend::~WindowBackend() {
  StopTicks();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::StartTicks() {
  if (!mute_ && !sound_.Open())
    std::fprintf(stderr, "talmero: no sound: %s\n", SDL_GetError());
  ticks_.Start([this] {
    DeliverTick();
    WakeMainLine();
  });
}

void WindowBackend::StopTicks() {
  ticks_.Stop();
  sound_.Close();
}

// The tick thread pushes one wake-up at a time, so that a busy main line never floods the queue.
void WindowBackend::WakeMainLine() {
  if (!videoUp_ || wakeEvent_ == static_cast<uint32_t>(-1)) return;
  if (wakePending_.exchange(true)) return;
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

void WindowBackend::ScreenOpened() {
  OpenWindow();
  FitWindowToScreen();
}

void WindowBackend::ScreenClosed() { presentNeeded_ = true; }

void WindowBackend::OpenWindow() {
  if (window_) return;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const Screen& screen = CurrentScreen();
  const int width = screen.width > 0 ? screen.width : 640;
  const int height = screen.height > 0 ? screen.height : 480;
  SDL_Rect usable{0, 0, width, height + TitleBarAllowance};
  SDL_GetDisplayUsableBounds(0, &usable);
  windowScale_ = requestedScale_ > 0 ? requestedScale_
                                     : DefaultWindowScale(usable.w, usable.h, width, height);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width * windowScale_, height * windowScale_, flags);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "talmero: no window: %s\n", SDL_GetError());
    Halt(1);
  }
  SetWindowIcon(window_);
  SDL_ShowCursor(SDL_DISABLE);  // the game draws its own pointer
  SDL_StartTextInput();
  pointerSynced_ = false;
}

// A new screen size: a texture of that size, and a window that shows it at the chosen scale.
void WindowBackend::FitWindowToScreen() {
  const Screen& screen = CurrentScreen();
  if (!screen.open || (screen.width == textureWidth_ && screen.height == textureHeight_)) return;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               screen.width, screen.height);
  textureWidth_ = screen.width;
  textureHeight_ = screen.height;
  if (!fullScreen_) SDL_SetWindowSize(window_, screen.width * windowScale_, screen.height * windowScale_);
  UpdateLayout();
  presentNeeded_ = true;
}

void WindowBackend::ToggleFullScreen() {
  fullScreen_ = !fullScreen_;
  SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!fullScreen_ && textureWidth_ > 0)
    SDL_SetWindowSize(window_, textureWidth_ * windowScale_, textureHeight_ * windowScale_);
  UpdateLayout();
  presentNeeded_ = true;
}

void WindowBackend::UpdateLayout() {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  layout_ = FitPicture(outputWidth, outputHeight, textureWidth_, textureHeight_);
}

void WindowBackend::PresentIfChanged() {
  if (!window_) return;
  const Screen& screen = CurrentScreen();
  if (screen.open) FitWindowToScreen();
  if (presentNeeded_ || (screen.open && screen.generation != presentedGeneration_)) Present();
}

void WindowBackend::Present() {
  const Screen& screen = CurrentScreen();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (screen.open && texture_) {
    uint32_t palette[16];
    for (int n = 0; n < 16; ++n) palette[n] = 0xFF000000u | PaletteRgb(screen.colours, n);
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &memory, &pitch) == 0) {
      for (int y = 0; y < screen.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(memory) + y * pitch);
        const uint8_t* source = screen.pixels.data() + static_cast<size_t>(y) * screen.width;
        for (int x = 0; x < screen.width; ++x) row[x] = palette[source[x] & 15];
      }
      SDL_UnlockTexture(texture_);
    }
    const SDL_Rect target{layout_.left, layout_.top, screen.width * layout_.scale,
                          screen.height * layout_.scale};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    presentedGeneration_ = screen.generation;
  }
  SDL_RenderPresent(renderer_);
  presentNeeded_ = false;
}

void WindowBackend::Poll(PollKind kind) {
  PresentIfChanged();
  if (!pointerSynced_) SyncPointer();
  if (HandleEvents()) return;
  // Keys that came together wait in the buffer: a key test that will find one must not sleep.
  if (kind == PollKind::KeyTest && KeyWaiting()) return;
  SDL_WaitEventTimeout(nullptr, LongestSleepMs);
  HandleEvents();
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
  if (event.type == wakeEvent_) {
    wakePending_ = false;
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
      if (!key.repeat && CurrentScreen().open) WriteScreenshot(NextScreenshotName());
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
  if (!window_ || textureWidth_ <= 0 || !CurrentScreen().open) return false;
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  if (windowWidth > 0 && windowHeight > 0) {
    windowX = windowX * outputWidth / windowWidth;
    windowY = windowY * outputHeight / windowHeight;
  }
  const MouseMotion motion = pointer_.MoveTo(windowX, windowY, layout_, textureWidth_, textureHeight_);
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

std::unique_ptr<Backend> CreateWindowBackend(const MachineOptions& options) {
  auto window = std::make_unique<WindowBackend>(options);
  if (window->Usable()) return window;
  std::fprintf(stderr, "talmero: no display: %s\n", SDL_GetError());
  return nullptr;
}
