// Loads the Hall of Fame of the current directory, changes its first score and saves it: the
// program that the save's crash test kills at each file call of the save.
#include <unistd.h>

#include "halloffame/hall_table.h"

int main() {
  static HallTable Hall;
  LoadHallOfFame(Hall);
  Hall.HallOfFame.score[0] = ~Hall.HallOfFame.score[0];
  ::access("TALMERO.save-begins", F_OK);  // marks the start of the save in a trace
  return SaveHallOfFame(Hall) ? 0 : 1;
}
