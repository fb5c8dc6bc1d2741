// What a back end (the window or the headless machine) provides to the emulated PC.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/reader_topic.h"
#include "platform/time_bar.h"

enum class PollKind { KeyTest, KeyRead, MouseButtons };
enum class FillOutcome { Whole, Filled, Failed };

class Backend {
 public:
  virtual ~Backend() = default;
  // A poll of the keyboard or the mouse: bring in host input (keys into the keyboard buffer,
  // mouse motion and buttons), present the screen if it changed, and in the window sleep until
  // the next host event or tick when nothing new came. The headless machine carries out one
  // script step here, delivering one tick for a wait.
  virtual void Poll(PollKind kind) = 0;
  // The tick source runs from the start of the run to its end; ticks go to DeliverTick(machine).
  virtual void StartTicks() = 0;
  virtual void StopTicks() = 0;
  // The speaker's tone changed (0: off). Called from inside a tick; not called with --mute.
  virtual void SpeakerChanged(unsigned hertz) { (void)hertz; }
  // Before the run waits on something other than its input (a score server's answer): the
  // screen shown as it is now, without a poll.
  virtual void ShowScreen() {}
  // The graphics screen was opened or closed.
  virtual void ScreenOpened() {}
  virtual void ScreenClosed() {}
  // A file that the host holds only in part until it is read further (the page's word lists):
  // called before its size is taken and when a read reaches the end of what it holds. Filled when
  // bytes were added; Failed, with the host's words, when they could not be brought. The window's
  // and the headless machine's files are always whole.
  virtual FillOutcome FillFile(int handle, std::string& failure) {
    (void)handle, (void)failure;
    return FillOutcome::Whole;
  }
  // Where the host keeps the game directory's files itself (the page, in the browser's storage),
  // it keeps the locks around their changes too (LockFile): HoldFileLock waits up to waitMs for
  // the lock of that name and, once held, brings `guarded` in afresh from the storage;
  // ReleaseFileLock stores `guarded` first when keep is set. Each returns 0 or a DOS status, with
  // the host's words in failure.
  virtual bool KeepsFileLocks() const { return false; }
  virtual int16_t HoldFileLock(const std::string& name, const std::string& guarded,
                               uint32_t waitMs, std::string& failure) {
    (void)name, (void)guarded, (void)waitMs, (void)failure;
    return 0;
  }
  virtual int16_t ReleaseFileLock(bool keep, std::string& failure) {
    (void)keep, (void)failure;
    return 0;
  }
  // What the game says of the screen for a reader (Describe), in UTF-8: the page shows it in its
  // text region; the window and the headless machine have none.
  virtual void Describe(ReaderTopic topic, std::string_view utf8) { (void)topic; (void)utf8; }
};

// Common machine services the back ends call.
struct Machine;
// One timer tick of that machine, from whichever thread the back end ticks on: the timer vector,
// then the speaker log; ticks never overlap, and the tick's handlers reach that machine's
// services. True when a sleeping main line should look again: the tick raised a PollFlag, or the
// host asked the run to stop. Other ticks change nothing a wait of the main line can see.
bool DeliverTick(Machine& machine);
// The tone that machine's speaker sounds now (0: silent), for the host's sound device, whose
// thread reads it without being one of the machine's own.
unsigned SpeakerFrequency(const Machine& machine);
// The time left in a game as the latest tick saw it on the game's countdown, for the bar beside the
// picture: not shown while no game runs or no countdown is watched. Any thread.
TimeLeft GameTimeLeft(const Machine& machine);

// These are called from the back end's poll, on the running machine's own thread.
void PushKey(uint8_t character, uint8_t scanCode);  // a typed key; lost when the buffer is full
bool KeyWaiting();  // a key, scan code or break is there for the next read; no poll
void PressCtrlBreak();                              // the next key read ends the run (255)
void AddMouseMotion(int dx, int dy);
void SetMouseButtons(uint16_t buttons);
uint16_t CurrentMouseButtons();
