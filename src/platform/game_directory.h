// The game directory of a run: where the DOS names of the game are read and written, and the
// installation's data that fills in what the game directory lacks.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

// The installation's data directory of the program at programPath: at its place relative to the
// program first (a moved installation keeps working), then at the place it was installed to.
// Empty when neither is a directory.
std::string InstalledDataDirectory(const std::string& programPath);

// Chooses the game directory of a run: --game-dir when given; the current directory when it holds
// a TAL*.LEX file; else the player's own directory ($XDG_DATA_HOME/talmero, made when missing), in
// which the shipped word lists count as present. Also finds the installation's data. False, with
// a message that names the directory, when the player's directory cannot be made.
bool ChooseGameDirectory(MachineOptions& options, std::string& message);

// The host path of a DOS name, where it is written, changed or erased: in the game directory of
// a run with those options.
std::string HostPathToWrite(const MachineOptions& places, std::string_view name);
// The host path of a DOS name, where it is read: a plain name that the game directory lacks is
// taken from the installation when the installation holds it and it counts there.
std::string HostPathToRead(const MachineOptions& places, std::string_view name);
// Whether a file of the installation counts as one of the game directory's own: driver and font
// files always, everything in the player's directory.
bool InstalledFileCounts(const MachineOptions& places, std::string_view name);
// The host path of the DOS directory's file of that name ("" is the game directory, whose missing
// driver and font files come from the installation), matched without regard to case as DOS does;
// the exact path in the directory when there is no such file.
std::string FindFileCaseless(const MachineOptions& places, const std::string& directory,
                             const std::string& name);

// The program of a run with those options (empty when unknown), and the root of its drive,
// ending in the separator: --drive, else the root of the file system that holds the program.
std::string ProgramPathOf(const MachineOptions& options);
std::string DriveRootOf(const MachineOptions& options);

// Where a program beside the game finds a word list named on its command line: a name with a
// directory is taken as it is; a plain name is looked for as the game finds its lists, in the
// current directory, then in the player's own directory, then in the installation's data.
// Empty when a plain name is in none of them, with the places tried.
std::string FindWordListFile(const std::string& name, std::vector<std::string>& tried);
