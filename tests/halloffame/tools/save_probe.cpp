// Loads the Hall of Fame of the current directory and saves it with its first score changed: the
// program that the save's crash test kills at each file call of the save. With an argument, the
// table's file is first overwritten with that file's bytes, as another game's save would change it
// after this one loaded the table: the save must put its change into that table.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "halloffame/hall_table.h"

int main(int argc, char** argv) {
  static HallTable Hall;
  LoadHallOfFame(Hall);
  if (argc > 1) {
    std::ifstream other(argv[1], std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(other), {}};
    std::fstream table(HallFile, std::ios::binary | std::ios::in | std::ios::out);
    if (bytes.size() != HallRecordSize || !table.write(bytes.data(), HallRecordSize)) return 2;
  }
  ::access("TALMERO.save-begins", F_OK);  // marks the start of the save in a trace
  const auto flipFirstScore = [](HallOfFameRecord& record) { record.score[0] = ~record.score[0]; };
  return SaveHallOfFame(Hall, flipFirstScore).saved ? 0 : 1;
}
