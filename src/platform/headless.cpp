// The headless back end: every poll carries out one step of the script, read a line at a time as
// it is played; a wait delivers one timer tick per poll, so time passes only while the game waits
// for input.
#include "platform/headless.h"

#include <cstdio>

#include "platform/dos.h"
#include "rules/quoted_text.h"
#include "platform/screen.h"

namespace {

constexpr int ScriptUsedUp = 3;
constexpr int CannotGoOn = 1;
constexpr int BadScript = 2;

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(Machine& machine, ScriptReader script, std::string startDirectory)
      : machine_(machine), script_(std::move(script)), startDirectory_(std::move(startDirectory)) {
    command_.kind = ScriptCommand::Kind::Wait;  // none yet: the first poll reads the first line
  }

  void Poll(PollKind) override {
    while (pollsDone_ == PollsOf(command_)) NextCommand();  // a wait 0 takes no poll
    CarryOut(command_, pollsDone_++);
  }

  void StartTicks() override {}
  void StopTicks() override {}

 private:
  // The script's next line is read when the game first polls after the last one is carried out.
  void NextCommand() {
    std::string error;
    pollsDone_ = 0;
    if (script_.Next(command_, error)) return;
    if (!error.empty()) {
      std::fprintf(stderr, "talmero: %s\n", error.c_str());
      Halt(BadScript);
    }
    std::fputs("talmero: script ended while the game was waiting for input\n", stderr);
    Halt(ScriptUsedUp);
  }

  void CarryOut(const ScriptCommand& command, uint64_t poll) {
    switch (command.kind) {
      case ScriptCommand::Kind::Wait:
        DeliverTick(machine_);
        break;
      case ScriptCommand::Kind::Key:
        PushKey(command.key.character, command.key.scanCode);
        break;
      case ScriptCommand::Kind::Type: {
        const PcKey key = TypedKey(static_cast<uint8_t>(command.text[poll]));
        PushKey(key.character, key.scanCode);
        break;
      }
      case ScriptCommand::Kind::CtrlBreak:
        PressCtrlBreak();
        break;
      case ScriptCommand::Kind::MouseMove:
        AddMouseMotion(command.dx, command.dy);
        break;
      case ScriptCommand::Kind::MouseDown:
        SetMouseButtons(CurrentMouseButtons() | command.button);
        break;
      case ScriptCommand::Kind::MouseUp:
        SetMouseButtons(CurrentMouseButtons() & ~command.button);
        break;
      case ScriptCommand::Kind::Click:  // pressed at the first poll, released at the second
        SetMouseButtons(poll == 0 ? CurrentMouseButtons() | command.button
                                  : CurrentMouseButtons() & ~command.button);
        break;
      case ScriptCommand::Kind::Screenshot:
        TakeScreenshot(command);
        break;
      case ScriptCommand::Kind::Quit:
        Halt(0);
    }
  }

  // The pictures are what a scripted run is for: one that cannot be written ends the run.
  void TakeScreenshot(const ScriptCommand& command) {
    const std::string& file = command.text;
    std::string path = file.front() == PathSeparator ? file : startDirectory_ + file;
    if (!WriteScreenshot(path)) {
      std::fprintf(stderr, "talmero: script line %d: could not write the screenshot %s\n", command.line,
                   Quoted(path).c_str());
      Halt(CannotGoOn);
    }
  }

  Machine& machine_;
  ScriptReader script_;
  std::string startDirectory_;  // ends in the separator
  ScriptCommand command_;       // the command being carried out, PollsOf(command_) polls long
  uint64_t pollsDone_ = 0;
};

}  // namespace

std::unique_ptr<Backend> CreateHeadlessBackend(Machine& machine, ScriptReader script,
                                               std::string startDirectory) {
  if (!startDirectory.empty() && startDirectory.back() != PathSeparator) startDirectory += PathSeparator;
  return std::make_unique<HeadlessBackend>(machine, std::move(script), std::move(startDirectory));
}
