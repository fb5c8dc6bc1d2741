// The player's history file on the host: whole lines appended so that two games ending at once
// and a kill at any moment lose nothing written before, and --stats, which reads it and exits.
#pragma once
#include <string>
#include <string_view>

#include "platform/machine.h"

// Appends the line (its line end included) to the file in one write and commits it to the disk;
// the file is made when missing, and a link of its name is never written through. A file whose
// last line was cut short gets a line end first, so that the new line stands on its own. False
// with the host's reason when it could not be done.
bool AppendLineToFile(const std::string& path, std::string_view line, std::string& reason);

// --stats: prints the summary of the history in the options' game directory. Returns the exit
// code: 0, or 1 when the history cannot be read or the summary not written out.
int PrintHistoryStats(const MachineOptions& options);
