// The page back end: ticks from the page's clock, waits that give the page its turn, input events
// from the page's queue, the screen painted on the canvas, the speaker's tone sent to Web Audio,
// the word lists fetched and the kept files' lock.
#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine_state.h"
#include "platform/screen.h"
#include "platform/time_bar.h"
#include "platform/web/web_keys.h"
#include "platform/window/picture_layout.h"
#include "platform/window/tick_source.h"

// The page's side (web_glue.js). The wait lasts until an input event comes or a tick raises what
// the game waits for; it is where the game's blocking loops give the browser its turn. The page's
// own timer delivers the ticks meanwhile (talmero_tick), without waking the game.
EM_JS(void, talmero_wait, (), {
  Asyncify.handleSleep((wakeUp) => TalmeroPage.sleep(wakeUp));
});
EM_JS(void, talmero_start_ticks, (double firstDeadline), {
  TalmeroPage.startTicks(firstDeadline);
});
EM_JS(void, talmero_stop_ticks, (), { TalmeroPage.stopTicks(); });
EM_JS(void, talmero_wake_game, (), { TalmeroPage.wakeWanted(); });
EM_JS(void, talmero_time_left, (int ticks, int full, int seconds, int lastSeconds), {
  TalmeroPage.timeLeft(ticks, full, seconds, lastSeconds);
});
EM_JS(void, talmero_describe, (const char* topic, const char* text), {
  TalmeroPage.describe(UTF8ToString(topic), UTF8ToString(text));
});
EM_JS(int, talmero_take_event, (int* fields, char* text, int textRoom), {
  return TalmeroPage.takeEvent(fields, text, textRoom);
});
EM_JS(void, talmero_screen_size, (int width, int height), {
  TalmeroPage.screenSize(width, height);
});
EM_JS(void, talmero_paint, (const uint8_t* rgba, int width, int top, int rows), {
  TalmeroPage.paint(rgba, width, top, rows);
});
EM_JS(void, talmero_tone, (int hertz), { TalmeroPage.tone(hertz); });
EM_JS(void, talmero_mouse_present, (int present), { TalmeroPage.mousePresent(present); });
// A word list is served beside the page and held by its first bytes until it is read further:
// 1 when the rest came, 0 when there is no more, -1 when it could not be fetched (failure says why).
EM_ASYNC_JS(int, talmero_fill_file, (int handle, char* failure, int room), {
  return await TalmeroPage.fillFile(handle, failure, room);
});
// The lock around a change of kept files: the browser's Web Locks, and the guarded file read
// afresh from IndexedDB once held; given back once the file is stored. 0 or a DOS status.
EM_ASYNC_JS(int, talmero_hold_lock, (const char* name, const char* guarded, int waitMs,
                                     char* failure, int room), {
  return await TalmeroPage.holdLock(UTF8ToString(name), UTF8ToString(guarded), waitMs, failure, room);
});
EM_ASYNC_JS(int, talmero_release_lock, (int keep, char* failure, int room), {
  return await TalmeroPage.releaseLock(keep !== 0, failure, room);
});

namespace {

class WebBackend;
// The page's running back end, for the page's timer (talmero_tick): a C callback has no other way
// to reach it.
WebBackend* TickingPage = nullptr;

// What the reader hears of the time left.
std::string TimeText(const TimeLeft& time) {
  if (!time.Shown()) return "";
  const int seconds = SecondsLeft(time.ticks);
  if (seconds == 0) return "Time is up";
  return "Time left: " + std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
}

// What talmero_take_event writes into its fields.
enum EventKind { NoEvent = 0, KeyDown = 1, PointerAt = 2, ButtonsChanged = 3 };
enum EventField { FieldA, FieldB, FieldCount };
constexpr int KeyTextRoom = 64;  // KeyboardEvent.key, a tab, KeyboardEvent.code
constexpr int FailureRoom = 256;  // the page's words for a failure

class WebBackend : public Backend {
 public:
  explicit WebBackend(Machine& machine)
      : machine_(machine), mouse_(machine.options.mouse), timeBar_(machine.options.timeBar) {}
  ~WebBackend() override {
    if (TickingPage == this) TickingPage = nullptr;
  }

  void Poll(PollKind kind) override {
    DeliverDueTicks();  // those that fell due while the game was at work
    PresentIfChanged();
    if (TakeEvents() || TakeWake()) return;
    // Keys that came together wait in the buffer: a key test that will find one must not wait.
    if (kind == PollKind::KeyTest && KeyWaiting()) return;
    do {
      talmero_wait();
    } while (!TakeEvents() && !TakeWake());
  }

  void StartTicks() override {
    talmero_mouse_present(mouse_ ? 1 : 0);
    ticksStartMs_ = emscripten_get_now();
    nextTick_ = 1;
    TickingPage = this;
    talmero_start_ticks(NextTickMs());
  }
  void StopTicks() override {
    talmero_stop_ticks();
    if (TickingPage == this) TickingPage = nullptr;
    talmero_tone(0);
  }
  void Describe(ReaderTopic topic, std::string_view utf8) override {
    talmero_describe(std::string(ReaderTopicName(topic)).c_str(), std::string(utf8).c_str());
  }

  // The page's timer, at a tick's deadline while the game waits: the ticks due, a wake for the
  // game when one raised what it waits for; the deadline of the next tick. A main line that holds
  // the ticks off gets them at its next poll.
  double TimerTick() {
    if (machine_.timer.holdOffDepth == 0 && DeliverDueTicks() && !wakeWanted_) {
      wakeWanted_ = true;
      talmero_wake_game();
    }
    return NextTickMs();
  }
  void SpeakerChanged(unsigned hertz) override { talmero_tone(static_cast<int>(hertz)); }
  void ScreenOpened() override {
    FitCanvas();
    std::fill(shown_.begin(), shown_.end(), 0xFF);  // a new screen is painted whole
    presentNeeded_ = true;
  }
  FillOutcome FillFile(int handle, std::string& failure) override {
    char words[FailureRoom] = {};
    const int filled = talmero_fill_file(handle, words, FailureRoom);
    failure = words;
    return filled > 0 ? FillOutcome::Filled : filled == 0 ? FillOutcome::Whole : FillOutcome::Failed;
  }
  bool KeepsFileLocks() const override { return true; }
  int16_t HoldFileLock(const std::string& name, const std::string& guarded, uint32_t waitMs,
                       std::string& failure) override {
    char words[FailureRoom] = {};
    const int status = talmero_hold_lock(name.c_str(), guarded.c_str(), static_cast<int>(waitMs),
                                         words, FailureRoom);
    failure = words;
    return static_cast<int16_t>(status);
  }
  int16_t ReleaseFileLock(bool keep, std::string& failure) override {
    char words[FailureRoom] = {};
    const int status = talmero_release_lock(keep ? 1 : 0, words, FailureRoom);
    failure = words;
    return static_cast<int16_t>(status);
  }
  void ScreenClosed() override { presentNeeded_ = true; }

 private:
  double NextTickMs() const { return ticksStartMs_ + TickDeadlineNs(nextTick_) / 1e6; }

  // Every tick whose deadline has passed, one after another: a late page loses none. True when
  // one raised what the game waits for; the time bar follows.
  bool DeliverDueTicks() {
    const double now = emscripten_get_now();
    bool raised = false;
    while (NextTickMs() <= now) {
      raised |= DeliverTick(machine_);
      ++nextTick_;
    }
    ShowTimeLeft();
    return raised;
  }

  bool TakeWake() {
    const bool wake = wakeWanted_;
    wakeWanted_ = false;
    return wake;
  }

  // The bar and the seconds beside the picture; the reader is told the time when a game starts
  // and ends, at each tenth second and at each of the last ten.
  void ShowTimeLeft() {
    const TimeLeft time = GameTimeLeft(machine_);
    if (time == shownTime_) return;
    const int seconds = SecondsLeft(time.ticks);
    const bool startOrEnd = time.Shown() != shownTime_.Shown();
    const bool newSecond = startOrEnd || seconds != SecondsLeft(shownTime_.ticks);
    shownTime_ = time;
    if (timeBar_) talmero_time_left(time.ticks, time.full, seconds, InLastTenSeconds(time.ticks) ? 1 : 0);
    if (newSecond && (startOrEnd || TimeWorthSaying(seconds)))
      talmero_describe("time", TimeText(time).c_str());
  }

  // True when something new came. A button change ends the pass, so that the game sees every
  // press and release, however quick the click or tap.
  bool TakeEvents() {
    bool news = false;
    int fields[FieldCount] = {};
    char text[KeyTextRoom] = {};
    for (;;) {
      const int kind = talmero_take_event(fields, text, KeyTextRoom);
      if (kind == NoEvent) return news;
      if (kind == KeyDown) news |= HandleKey(text, static_cast<uint8_t>(fields[FieldA]));
      if (kind == PointerAt) news |= TrackPointer(fields[FieldA], fields[FieldB]);
      if (kind == ButtonsChanged && mouse_) {
        SetMouseButtons(static_cast<uint16_t>(fields[FieldA]));
        return true;
      }
    }
  }

  static bool HandleKey(std::string_view keyAndCode, uint8_t modifiers) {
    const size_t tab = keyAndCode.find('\t');
    const std::string_view key = keyAndCode.substr(0, tab);
    const std::string_view code = tab == std::string_view::npos ? std::string_view() : keyAndCode.substr(tab + 1);
    const WebKeyAction action = TranslateWebKey(key, code, modifiers);
    switch (action.kind) {
      case WebKeyAction::Key:
        PushKey(action.key.character, action.key.scanCode);
        return true;
      case WebKeyAction::CtrlBreak:
        PressCtrlBreak();
        return true;
      case WebKeyAction::Nothing:
        return false;
    }
    return false;
  }

  // The page gives the pointer in screen pixels; the game's pointer follows it count for count.
  bool TrackPointer(int x, int y) {
    const Screen& screen = CurrentScreen();
    if (!mouse_ || !screen.open) return false;
    const MouseMotion motion = pointer_.MoveTo(x, y, PictureLayout{}, screen.width, screen.height);
    if (motion.dx == 0 && motion.dy == 0) return false;
    AddMouseMotion(motion.dx, motion.dy);
    return true;
  }

  void FitCanvas() {
    const Screen& screen = CurrentScreen();
    if (!screen.open || (screen.width == width_ && screen.height == height_)) return;
    width_ = screen.width;
    height_ = screen.height;
    rgba_.assign(static_cast<size_t>(width_) * height_, 0);
    shown_.assign(static_cast<size_t>(width_) * height_, 0xFF);  // nothing shown yet: all rows differ
    talmero_screen_size(width_, height_);
    presentNeeded_ = true;
  }

  void PresentIfChanged() {
    const Screen& screen = CurrentScreen();
    if (screen.open) FitCanvas();
    if (!presentNeeded_ && (!screen.open || screen.generation == presentedGeneration_)) return;
    if (screen.open) {
      PaintChangedRows(screen);
      presentedGeneration_ = screen.generation;
    } else if (width_ > 0) {
      std::fill(rgba_.begin(), rgba_.end(), 0xFF000000u);  // a closed screen shows black
      std::fill(shown_.begin(), shown_.end(), 0);
      talmero_paint(reinterpret_cast<const uint8_t*>(rgba_.data()), width_, 0, height_);
    }
    presentNeeded_ = false;
  }

  // Only the band of rows that changed since the last picture is converted and painted.
  void PaintChangedRows(const Screen& screen) {
    const size_t width = static_cast<size_t>(width_);
    int first = -1;
    int last = -1;
    for (int y = 0; y < height_; ++y) {
      const size_t at = y * width;
      if (!std::equal(screen.pixels.begin() + at, screen.pixels.begin() + at + width, shown_.begin() + at)) {
        if (first < 0) first = y;
        last = y;
      }
    }
    if (first < 0) return;
    uint32_t palette[16];
    for (int n = 0; n < 16; ++n) {
      const uint32_t rgb = PaletteRgb(screen.colours, n);
      // ImageData is R, G, B, A in memory order: little-endian ABGR as a word.
      palette[n] = 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
    }
    for (size_t i = first * width; i < (last + 1) * width; ++i) {
      shown_[i] = screen.pixels[i];
      rgba_[i] = palette[screen.pixels[i] & 15];
    }
    talmero_paint(reinterpret_cast<const uint8_t*>(rgba_.data() + first * width), width_, first,
                  last - first + 1);
  }

  Machine& machine_;
  bool mouse_;
  bool timeBar_;
  bool wakeWanted_ = false;  // a tick raised what the game waits for: its next wait returns
  TimeLeft shownTime_;
  double ticksStartMs_ = 0;
  uint64_t nextTick_ = 1;
  PointerTracker pointer_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> rgba_;
  std::vector<uint8_t> shown_;  // the colour numbers the canvas shows
  uint64_t presentedGeneration_ = 0;
  bool presentNeeded_ = true;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE double talmero_tick() {
  return TickingPage != nullptr ? TickingPage->TimerTick() : -1;
}

std::unique_ptr<Backend> CreateWebBackend(Machine& machine) {
  return std::make_unique<WebBackend>(machine);
}
