// Fuzzes the Hall of Fame: any file as TALMERO.HSC is loaded as the table's bytes, every line of
// it can be built, a new score is entered and saved whole, touching no other mode's places, and
// each mode's listing is shown.
//
// Input: a control byte (the mode and the score of the new entry), then the file's bytes.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "halloffame/hall_entry.h"
#include "halloffame/hall_line.h"
#include "halloffame/hall_table.h"
#include "platform/graph.h"
#include "platform/machine.h"
#include "support/test_session.h"

namespace {

// The table of each run.
HallTable Hall;

constexpr std::string_view ScreenFiles[] = {"EGAVGA.BGI", "TRIP.CHR"};
constexpr int PlacesPerMode = 100;
constexpr int32_t Scores[] = {0, 1, 2, 99, 1000, 65535, 2147483647, -1, -2147483647 - 1};

// A name typed in (or the first key dismissing "Not enough points"), then keys for the prompts
// of four listings of at most two pages each.
std::string Keys() {
  std::string script = "type Ab\nkey Enter\n";
  for (int i = 0; i < 10; ++i) script += "key Enter\n";
  return script;
}

std::string TableBytes() {
  return std::string(reinterpret_cast<const char*>(&Hall.HallOfFame), HallRecordSize);
}

// The loaded table is the file's first 21600 bytes; a short file fills only the first part.
void CheckLoaded(std::string_view file) {
  std::string expected(file.substr(0, HallRecordSize));
  expected.resize(HallRecordSize, '\0');
  Require(TableBytes() == expected, "the table holds the file's bytes as they stand");
}

void BuildEveryLine() {
  for (int entry = 1; entry <= HallEntries; ++entry) {
    const std::string line = BuildHallLine(Hall.HallOfFame, (entry - 1) % PlacesPerMode + 1, entry);
    Require(line.size() >= 4 + HallSlotRoom, "a line holds its place and its padded name");
  }
}

// Every place outside the entered mode's hundred is as it was loaded.
void CheckOtherModes(const HallOfFameRecord& before, int mode) {
  for (int i = 0; i < HallEntries; ++i) {
    if (i / PlacesPerMode == mode) continue;
    Require(Hall.HallOfFame.score[i] == before.score[i] &&
                Hall.HallOfFame.dateTime[i] == before.dateTime[i] &&
                Hall.HallOfFame.words[i] == before.words[i] &&
                std::memcmp(&Hall.HallOfFame.name[i], &before.name[i], sizeof(HallSlot)) == 0 &&
                std::memcmp(&Hall.HallOfFame.language[i], &before.language[i], sizeof(HallSlot)) == 0,
            "an entry changes only its own mode's places");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  EnterScratchDirectory(argc, argv, ScreenFiles);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const int mode = control % 3;
  const int32_t score = Scores[(control / 3) % std::size(Scores)];
  WriteWholeFile(HallFile, file);
  HallOfFameRecord before{};
  bool entered = false;
  const int exitCode = RunHeadless(Keys(), [&] {
    Hall = HallTable{};
    LoadHallOfFame(Hall);
    CheckLoaded(file);
    BuildEveryLine();
    int16_t driver = Detect, graphMode = 0;
    InitGraph(driver, graphMode, "");
    Require(GraphResult() == grOk, "the screen opens from the scratch directory's driver");
    before = Hall.HallOfFame;
    GameResult result;
    result.score = score;
    result.words = 3;
    result.mode = static_cast<int16_t>(mode);
    result.language.Assign("Fuzz");
    entered = score > Hall.HallOfFame.score[mode * PlacesPerMode + PlacesPerMode - 1];
    EnterHallOfFame(Hall, TestPlayer(), TestStyle, TestClock, result);
    CheckOtherModes(before, mode);
    for (int16_t listed = 0; listed < 3; ++listed) ListHallOfFame(Hall, TestPlayer(), TestStyle, listed);
  });
  Require(exitCode == 0, "the listings and the entry run to their end on the keys given");
  const std::string saved = ReadWholeFile(HallFile);
  if (entered) {
    Require(saved == TableBytes(), "a save writes the whole table as it is in memory");
  } else {
    Require(saved == file, "a score that enters no place leaves the file as it was");
  }
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    Require(!entry.path().filename().string().starts_with("TALMERO.HSC-"),
            "no temporary file is left beside the table");
  }
  return 0;
}
