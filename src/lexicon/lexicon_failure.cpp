// Ends the run when no usable word list can be had, with a message on the text screen.
#include "lexicon/lexicon_failure.h"

#include "platform/dos.h"
#include "platform/graph.h"
#include "shared/clock.h"

void EndRunForLexicon(std::string_view message) {
  // The clock goes first: a timer left pointing into the ended run would stop the machine.
  ClockRemove();
  CloseGraph();
  WriteLn(message);
  Halt(1);
}
