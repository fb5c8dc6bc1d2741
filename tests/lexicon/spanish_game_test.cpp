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
#include "rules/rules.h"
#include "lexicon/lexicon_fixture.h"
#include "rules/cp437.h"
#include "platform/dos.h"
#include "support/program_run.h"

namespace {

// Conjugated and plural forms that a list of headwords lacked.
const std::vector<std::string> EverydayWords = {"HAY", "FUE", "HACE", "DATOS", "PUEDE", "TIENE",
                                                "TODOS", "EXISTE", "NOMBRES", "ARCHIVOS"};

// The cells that spell word on an EasyVex board, whose cells may be taken in any order.
std::optional<std::vector<Cell>> CellsSpelling(const Board& board, const std::string& word) {
  std::vector<Cell> cells;
  bool used[BoardRoom + 1][BoardRoom + 1] = {};
  for (char letter : word) {
    bool found = false;
    for (int16_t r = 1; r <= board.rows && !found; ++r) {
      for (int16_t c = 1; c <= board.columns && !found; ++c) {
        if (used[c][r] || board.letters[c][r] != static_cast<uint8_t>(letter)) continue;
        used[c][r] = true;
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
    for (; cursor.column < cell.column; ++cursor.column) keys += "key Right\n";
    for (; cursor.column > cell.column; --cursor.column) keys += "key Left\n";
    for (; cursor.row < cell.row; ++cursor.row) keys += "key Down\n";
    for (; cursor.row > cell.row; --cursor.row) keys += "key Up\n";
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
                           for (uint32_t s = 1; s <= 5000 && word.empty(); ++s) {
                             SeedRandom(s);
                             const Board board =
                                 FillBoard(TestLexicon, ModeTable[0].columns, ModeTable[0].rows);
                             for (const std::string& candidate : EverydayWords) {
                               if (auto found = CellsSpelling(board, candidate)) {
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
