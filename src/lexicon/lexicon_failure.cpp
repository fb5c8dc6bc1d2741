// Ends the run when no usable word list can be had, with a message on the text screen.
#include "lexicon/lexicon_failure.h"

#include "platform/dos.h"
#include "platform/graph.h"

void EndRunForLexicon(Clock& clock, std::string_view message, std::string_view errorLine) {
  // The clock goes first: a timer left pointing into the ended run would stop the machine.
  ClockRemove(clock);
  CloseGraph();
  WriteLn(message);
  if (!errorLine.empty()) WriteErrorLine(errorLine);
  Halt(1);
}
