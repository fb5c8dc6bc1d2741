// The machine layer's own links between its services: the running machine, the resets of a new run
// and the poll that every keyboard and mouse service goes through.
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/backend.h"
#include "platform/machine.h"

// Options of the machine that runs now (defaults outside a run).
const MachineOptions& RunningOptions();

// One poll of the machine: a stop asked for by the host (a signal) ends the run here.
void MachinePoll(PollKind kind);
bool StopAsked();  // a stop signal came and the run has not ended yet

// What Halt throws; RunMachine alone catches it. It is no std::exception, so that game code's
// catch (const std::exception&) never swallows the end of the run.
struct MachineHalt {
  int exitCode;
};

// Resets at the start of a run, one per service.
void ResetKeyboard();
void ResetTimer();
void ResetMouseDriver(bool present);
void ResetFiles();
void ReleaseFileLocks();  // a lock that a run ended in the middle of a save still held
void ResetHeap(int64_t limit);
void ReleaseHeap();  // frees what the program left allocated
void ResetRandom();

// The timer given back at the end of a run: the vector to the machine's own handler, and every
// hold-off of the tick the main line still has open released.
void GiveTimerBack();

// Speaker log of the run (nullptr: none). Set before the ticks start, cleared after they stop.
void SetSpeakerLog(std::FILE* log);
// The errno of the first line the speaker log could not take in this run; 0 while all went out.
int SpeakerLogWriteError();
