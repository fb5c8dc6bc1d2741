// Loads the Hall of Fame of the current directory and saves it with its first score changed: the
// program that the save's crash test kills at each file call of the save. With an argument, the
// table's file is first overwritten with that file's bytes, as another game's save would change it
// after this one loaded the table: the save must put its change into that table.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "halloffame/hall_table.h"
#include "platform/dos.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  const std::string other = argc > 1 ? argv[1] : "";
  return RunHeadless("", [&other] {
    static HallTable Hall;
    LoadHallOfFame(Hall);
    if (!other.empty()) {
      std::ifstream from(other, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(from), {}};
      std::fstream table(HallFile, std::ios::binary | std::ios::in | std::ios::out);
      if (bytes.size() != HallRecordSize || !table.write(bytes.data(), HallRecordSize)) Halt(2);
    }
    ::access("TALMERO.save-begins", F_OK);  // marks the start of the save in a trace
    const auto flipFirstScore = [](HallOfFameRecord& record) { record.score[0] = ~record.score[0]; };
    Halt(SaveHallOfFame(Hall, flipFirstScore).saved ? 0 : 1);
  });
}
