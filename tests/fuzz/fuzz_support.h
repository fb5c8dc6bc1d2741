// What the fuzz targets share: a scratch directory of their own as the current one, whole-file
// reads and writes, and the stop that tells the fuzzer an input broke a rule.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Makes a fresh directory under the system's temporary one, enters it, and copies the named files
// of the game directory into it. The directory is removed when the fuzzer exits. The fuzzer's
// own arguments that name files (corpus folders, -dict, -artifact_prefix) are made absolute
// first, so that they keep naming the same files.
void EnterScratchDirectory(int* argc, char*** argv,
                           std::span<const std::string_view> gameFiles = {});

// The game's text screen and --help are standard output; the fuzzer's messages go to standard
// error.
void QuietenTextScreen();

void WriteWholeFile(const std::string& name, std::string_view bytes);
// The whole file; empty when it can't be read.
std::string ReadWholeFile(const std::string& name);

// A message that quotes input is short and safe to print: at most 512 bytes of UTF-8 without
// control characters (quoted input is cut to 80 characters, its control and other bytes escaped).
bool IsSafeMessage(std::string_view message);

// Ends the fuzzer with a crash report when a rule does not hold.
void Require(bool holds, const char* rule);
