// The headless back end: every poll carries out one step of the script; a wait step delivers one
// timer tick per poll, so time passes only while the game waits for input.
#include "platform/headless.h"

#include <cstdio>
#include <optional>

#include "platform/dos.h"
#include "rules/quoted_text.h"
#include "platform/screen.h"

namespace {

constexpr int ScriptUsedUp = 3;
constexpr int CannotGoOn = 1;

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(Machine& machine, std::vector<ScriptStep> steps, std::string startDirectory)
      : machine_(machine), steps_(std::move(steps)), startDirectory_(std::move(startDirectory)) {}

  void Poll(PollKind) override {
    SkipEmptyWaits();
    if (next_ == steps_.size()) {
      std::fputs("talmero: script ended while the game was waiting for input\n", stderr);
      Halt(ScriptUsedUp);
    }
    const ScriptStep& step = steps_[next_];
    if (step.kind == ScriptStep::Kind::Wait) {
      if (!waitLeft_) waitLeft_ = step.ticks;
      DeliverTick(machine_);
      if (--*waitLeft_ == 0) FinishStep();
      return;
    }
    FinishStep();
    CarryOut(step);
  }

  void StartTicks() override {}
  void StopTicks() override {}

 private:
  void SkipEmptyWaits() {
    while (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Wait &&
           steps_[next_].ticks == 0) {
      ++next_;
    }
  }

  void FinishStep() {
    ++next_;
    waitLeft_.reset();
  }

  void CarryOut(const ScriptStep& step) {
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        PushKey(step.key.character, step.key.scanCode);
        break;
      case ScriptStep::Kind::CtrlBreak:
        PressCtrlBreak();
        break;
      case ScriptStep::Kind::MouseMove:
        AddMouseMotion(step.dx, step.dy);
        break;
      case ScriptStep::Kind::MouseDown:
        SetMouseButtons(CurrentMouseButtons() | step.button);
        break;
      case ScriptStep::Kind::MouseUp:
        SetMouseButtons(CurrentMouseButtons() & ~step.button);
        break;
      case ScriptStep::Kind::Screenshot:
        TakeScreenshot(step);
        break;
      case ScriptStep::Kind::Quit:
        Halt(0);
      case ScriptStep::Kind::Wait:
        break;
    }
  }

  // The pictures are what a scripted run is for: one that cannot be written ends the run.
  void TakeScreenshot(const ScriptStep& step) {
    std::string path = step.file.front() == PathSeparator ? step.file : startDirectory_ + step.file;
    if (!WriteScreenshot(path)) {
      std::fprintf(stderr, "talmero: script line %d: could not write the screenshot %s\n", step.line,
                   Quoted(path).c_str());
      Halt(CannotGoOn);
    }
  }

  Machine& machine_;
  std::vector<ScriptStep> steps_;
  std::string startDirectory_;  // ends in the separator
  size_t next_ = 0;
  std::optional<uint32_t> waitLeft_;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(Machine& machine, std::vector<ScriptStep> steps,
                                               std::string startDirectory) {
  if (!startDirectory.empty() && startDirectory.back() != PathSeparator) startDirectory += PathSeparator;
  return std::make_unique<HeadlessBackend>(machine, std::move(steps), std::move(startDirectory));
}
