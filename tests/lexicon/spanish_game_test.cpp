// A new player's first Spanish game: the menus, a seeded board, one everyday word that the
// Spanish list used to turn down, accepted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/modes.h"
#include "lexicon/lexicon_fixture.h"
#include "platform/cp437.h"
#include "platform/dos.h"
#include "support/program_run.h"

namespace {

// Conjugated and plural forms that a list of headwords lacked.
const std::vector<std::string> EverydayWords = {"HAY", "FUE", "HACE", "DATOS", "PUEDE", "TIENE",
                                                "TODOS", "EXISTE", "NOMBRES", "ARCHIVOS"};

struct Cell {
  int c, r;
};

// The cells that spell word on the EasyVex board, whose cells may be taken in any order.
std::optional<std::vector<Cell>> CellsSpelling(const std::string& word) {
  std::vector<Cell> cells;
  std::vector<bool> used(ModeTable[0].columns * ModeTable[0].rows, false);
  for (char letter : word) {
    bool found = false;
    for (int r = 1; r <= ModeTable[0].rows && !found; ++r) {
      for (int c = 1; c <= ModeTable[0].columns && !found; ++c) {
        const int at = (r - 1) * ModeTable[0].columns + (c - 1);
        if (used[at] || BoardLetters[c][r] != static_cast<uint8_t>(letter)) continue;
        used[at] = true;
        cells.push_back({c, r});
        found = true;
      }
    }
    if (!found) return std::nullopt;
  }
  return cells;
}

// Keys that take the cells in turn with the cursor, which starts on the top-left cell, and then
// take the first one again to submit the word.
std::string KeysChoosing(std::vector<Cell> cells) {
  cells.push_back(cells.front());
  std::string keys;
  Cell cursor = {1, 1};
  for (const Cell& cell : cells) {
    for (; cursor.c < cell.c; ++cursor.c) keys += "key Right\n";
    for (; cursor.c > cell.c; --cursor.c) keys += "key Left\n";
    for (; cursor.r < cell.r; ++cursor.r) keys += "key Down\n";
    for (; cursor.r > cell.r; --cursor.r) keys += "key Up\n";
    keys += "key Enter\n";
  }
  return keys;
}

}  // namespace

class SpanishGameTest : public LexiconTest {};

TEST_F(SpanishGameTest, AcceptsAnEverydayWordOnASeededBoard) {
  const std::filesystem::path shipped = std::filesystem::path(TALMERO_GAME_DIR) / "TALESP.LEX";
  if (!std::filesystem::exists(shipped)) GTEST_SKIP() << "TALESP.LEX was not built";
  directory.CopyGameFile("TALESP.LEX");
  directory.CopyGameFiles(GraphicsFiles);

  // The first seed whose first EasyVex board spells one of the words: the game seeds the
  // generator at start-up and draws nothing else before the first board.
  uint32_t seed = 0;
  std::string word;
  std::vector<Cell> cells;
  ASSERT_EQ(LoadAndCheck("TALESP.LEX",
                         [&] {
                           GameMode = 0;
                           BoardColumns = ModeTable[0].columns;
                           BoardRows = ModeTable[0].rows;
                           for (uint32_t s = 1; s <= 5000 && word.empty(); ++s) {
                             RandSeed = s;
                             FillBoard();
                             for (const std::string& candidate : EverydayWords) {
                               if (auto found = CellsSpelling(candidate)) {
                                 seed = s;
                                 word = candidate;
                                 cells = *found;
                                 break;
                               }
                             }
                           }
                         }),
            0);
  ASSERT_FALSE(word.empty()) << "no seed up to 5000 gives a board for the words";
  RecordProperty("word", word);
  RecordProperty("seed", std::to_string(seed));

  // Español, EasyVex, "Ready!", the word, then the rest of the clock and the Hall of Fame.
  const int ticks = ModeTable[0].startTicks + ModeTable[0].startBonus;
  directory.Write("game.script", "key Enter\nkey Enter\nkey Enter\n" + KeysChoosing(cells) +
                                     "wait " + std::to_string(ticks + 5) +
                                     "\ntype Ana\nkey Enter\nkey Enter\nkey Esc\n");
  const ProgramRun run = RunProgram(GameFile("talmero"),
                                    "--headless --script=game.script --no-mouse "
                                    "--speaker-log=speaker.log --seed=" + std::to_string(seed),
                                    directory.Path());
  ASSERT_EQ(run.exitCode, 0) << word << " on the board of seed " << seed << ": " << run.Said();
  // Accepted at tick 0, the word lifts the clock by the bonus: its first warning beep, at 165
  // ticks left, comes that much later than in a game without words.
  std::ifstream log(directory / "speaker.log");
  std::string firstLine;
  std::getline(log, firstLine);
  EXPECT_EQ(firstLine, std::to_string(ticks - 165) + " on 1000")
      << word << " on the board of seed " << seed;
}
