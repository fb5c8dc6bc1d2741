// The rules of the three modes played on the game's value alone, with no machine: which cells may
// chain, the 10-letter limit, taking back, and what a submission does.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "rules/rules.h"

// A game in failure messages: the word being built, the words found, bonus and score.
void PrintTo(const GameState& game, std::ostream* out) {
  *out << "word '" << CurrentWord(game).letters.View() << "', " << game.foundCount
       << " found, bonus " << game.bonus << ", score " << game.score;
}

namespace {

// A board of the mode's size; every cell its own letter, row by row (A B C D E / F G H I J ...),
// and tint 9 + (column + row) % 7.
Board LetteredBoard(int mode) {
  // Cell (c, r) holds 'A' + (r - 1) * columns + c - 1: on the 4 by 3 board (4,3) is 'A' + 11, an
  // L. The 35 cells of mode 2 run on past 'Z', still without a repeat.
  Board board;
  board.columns = ModeTable[mode].columns;
  board.rows = ModeTable[mode].rows;
  char letter = 'A';
  for (int r = 1; r <= board.rows; ++r) {
    for (int c = 1; c <= board.columns; ++c) {
      board.letters[c][r] = static_cast<uint8_t>(letter++);
      // Tints run from 9 to 15, and cells with the same column + row share one.
      board.tints[c][r] = static_cast<uint8_t>(9 + (c + r) % 7);
    }
  }
  return board;
}

// The casts are needed because braces refuse to narrow an int to int16_t.
Cell At(int c, int r) { return {static_cast<int16_t>(c), static_cast<int16_t>(r)}; }

// A game of mode with the cells of path chosen in order; each must be added.
GameState Chosen(int mode, const std::vector<Cell>& path) {
  GameState game = NewGame(static_cast<int16_t>(mode), LetteredBoard(mode));
  for (const Cell& cell : path) {
    // EXPECT, not ASSERT: a fatal assertion returns nothing, which a function with a result cannot
    // do.
    EXPECT_EQ(ApplyPick(game, cell), PickOutcome::Added)
        << "mode " << mode << " cell " << cell.column << "," << cell.row;
  }
  return game;
}

// The board as rows of '#' (in the word), '+' (admissible) and '.' (refused).
std::vector<std::string> AdmissibleMap(const GameState& game) {
  std::vector<std::string> map;
  for (int r = 1; r <= game.board.rows; ++r) {
    std::string line;
    for (int c = 1; c <= game.board.columns; ++c) {
      // A chosen cell is marked before the rule is asked, so '#' wins whatever IsAdmissible says
      // of it. Strings count from 0 and cells from 1: map[0][0] is cell (1,1).
      line += IsChosen(game, At(c, r)) ? '#' : IsAdmissible(game, At(c, r)) ? '+' : '.';
    }
    map.push_back(line);
  }
  return map;
}

// A word list and a clock for submissions: the clock stands at ticks and gains what it is given.
struct Lookup {
  // The transparent std::less<> lets count take a string_view without building a string.
  std::set<std::string, std::less<>> words;
  bool operator()(std::string_view word) const { return words.count(word) != 0; }
};
struct FakeClock {
  int32_t ticks = 400;
  int calls = 0;
  // The gain is added before the reading is returned: from 400, a gain of 200 reads 600. The count
  // of calls lets a test show that a rejected word never reached the clock.
  int32_t operator()(int32_t gain) {
    ++calls;
    return ticks += gain;
  }
};

Submission Submit(GameState& game, const Lookup& lookup, FakeClock& clock) {
  // The lambda holds the clock by reference, so the new ticks and calls are seen in the caller's
  // clock however the callable is passed on.
  return ApplySubmission(game, lookup, [&](int32_t gain) { return clock(gain); });
}

}  // namespace

TEST(ModeTable, NamesEachModesBoardAndRule) {
  // The tests here name modes by their index in this table, so its order is checked by comparing
  // the addresses of the rule functions.
  EXPECT_EQ(ModeTable[0].mayChain, &AnyFreeCell);
  EXPECT_EQ(ModeTable[1].mayChain, &FreeCellTouchingWord);
  EXPECT_EQ(ModeTable[2].mayChain, &FreeNeighbourOfLastCell);
}

TEST(ChainingRules, EachModeAdmitsItsCells) {
  struct Case {
    const char* what;
    int mode;
    std::vector<Cell> path;
    std::vector<std::string> map;
  };
  // In the WordVex case with three cells, (4,1) touches (3,1) and is admitted, while (4,2) meets
  // it only at a corner and is refused. In the BagoVex case ending at (2,2), the cell (4,3)
  // touches both earlier letters but not the last, so it stays '.'.
  const Case cases[] = {
      {"EasyVex: the first letter anywhere", 0, {}, {"++++", "++++", "++++"}},
      {"EasyVex: any free cell, in any order", 0, {At(4, 3), At(1, 1)}, {"#+++", "++++", "+++#"}},
      {"WordVex: the first letter anywhere", 1, {}, {"+++++", "+++++", "+++++"}},
      {"WordVex: touching any chosen cell edge to edge, never a diagonal",
       1,
       {At(1, 1), At(2, 1), At(3, 1)},
       {"###+.", "+++..", "....."}},
      {"WordVex: a corner looks only at cells on the board",
       1,
       {At(5, 3)},
       {".....", "....+", "...+#"}},
      {"WordVex: an edge looks only at cells on the board",
       1,
       {At(1, 2)},
       {"+....", "#+...", "+...."}},
      {"BagoVex: the first letter anywhere",
       2,
       {},
       {"+++++", "+++++", "+++++", "+++++", "+++++", "+++++", "+++++"}},
      {"BagoVex: the eight neighbours of the last letter only",
       2,
       {At(4, 4), At(3, 3), At(2, 2)},
       {"+++..", "+#+..", "++#..", "...#.", ".....", ".....", "....."}},
      {"BagoVex: a corner has three neighbours",
       2,
       {At(5, 7)},
       {".....", ".....", ".....", ".....", ".....", "...++", "...+#"}},
      {"BagoVex: the top-left corner",
       2,
       {At(1, 1)},
       {"#+...", "++...", ".....", ".....", ".....", ".....", "....."}},
      {"BagoVex: an edge has five",
       2,
       {At(3, 7)},
       {".....", ".....", ".....", ".....", ".....", ".+++.", ".+#+."}},
  };
  for (const Case& c : cases) {
    // Comparing whole maps catches a cell wrongly admitted as well as one wrongly refused.
    EXPECT_EQ(AdmissibleMap(Chosen(c.mode, c.path)), c.map) << c.what;
  }
}

TEST(ChainingRules, CellsOffTheBoardAreNeverAdmissible) {
  for (int mode = 0; mode < ModeCount; ++mode) {
    // With (1,1) chosen, (0,1), (1,0) and (0,0) would be its neighbours if the board had no edge,
    // so the edge alone must refuse them.
    const GameState game = Chosen(mode, {At(1, 1)});
    const int columns = ModeTable[mode].columns, rows = ModeTable[mode].rows;
    // The other two cells lie one past the last column and one past the last row.
    for (const Cell cell : {At(0, 1), At(1, 0), At(columns + 1, 1), At(1, rows + 1), At(0, 0)}) {
      EXPECT_FALSE(IsAdmissible(game, cell)) << "mode " << mode << " " << cell.column << ","
                                             << cell.row;
      // Each cell is tried on a fresh copy, so one wrong pick cannot upset the checks after it.
      GameState after = game;
      EXPECT_EQ(ApplyPick(after, cell), PickOutcome::NotAdmissible);
      EXPECT_EQ(after, game);
    }
  }
}

TEST(ApplyPick, SaysWhatEachPickDoes) {
  struct Case {
    const char* what;
    int mode;
    std::vector<Cell> path;
    Cell pick;
    PickOutcome outcome;
  };
  // The BagoVex case that picks (1,1) after (4,4) shows that being in the word decides before the
  // chaining rule: no neighbour of the last letter, yet it submits.
  const Case cases[] = {
      {"EasyVex: a far cell joins", 0, {At(1, 1)}, At(4, 3), PickOutcome::Added},
      {"WordVex: the diagonal is refused", 1, {At(2, 2)}, At(3, 3), PickOutcome::NotAdmissible},
      {"WordVex: next to an early letter joins",
       1,
       {At(1, 1), At(2, 1), At(3, 1)},
       At(1, 2),
       PickOutcome::Added},
      {"BagoVex: a cell far from the last is refused",
       2,
       {At(2, 2)},
       At(4, 2),
       PickOutcome::NotAdmissible},
      {"BagoVex: next to the first letter but not the last is refused",
       2,
       {At(1, 1), At(2, 2), At(3, 3)},
       At(1, 2),
       PickOutcome::NotAdmissible},
      {"BagoVex: the diagonal joins", 2, {At(2, 2)}, At(3, 3), PickOutcome::Added},
      {"the last letter again submits", 0, {At(1, 1), At(2, 1)}, At(2, 1), PickOutcome::Submits},
      {"BagoVex: an early letter far from the last submits",
       2,
       {At(1, 1), At(2, 2), At(3, 3), At(4, 4)},
       At(1, 1),
       PickOutcome::Submits},
      {"WordVex: an early letter submits",
       1,
       {At(1, 1), At(2, 1), At(3, 1)},
       At(1, 1),
       PickOutcome::Submits},
  };
  for (const Case& c : cases) {
    GameState game = Chosen(c.mode, c.path);
    // The copy is taken after the path is built, so any difference comes from the one pick under
    // test.
    const GameState before = game;
    EXPECT_EQ(ApplyPick(game, c.pick), c.outcome) << c.what;
    if (c.outcome == PickOutcome::Added) {
      EXPECT_EQ(game.letterCount, before.letterCount + 1) << c.what;
      // Chosen cells are numbered from 1, so letterCount is also the index of the newest one.
      EXPECT_EQ(ChosenCell(game, game.letterCount), c.pick) << c.what;
      EXPECT_TRUE(IsChosen(game, c.pick)) << c.what;
    } else {
      // This holds for Submits too: ApplyPick only reports that the word is to be submitted, and
      // the caller must then call ApplySubmission.
      EXPECT_EQ(game, before) << c.what << ": nothing changes";
    }
  }
}

TEST(ApplyPick, AWordHasTenLettersAtMost) {
  std::vector<Cell> ten;
  // On four columns, k = 0 to 9 fills rows 1 and 2 and then (1,3) and (2,3), leaving just (3,3)
  // and (4,3) free.
  for (int k = 0; k < 10; ++k) ten.push_back(At(k % 4 + 1, k / 4 + 1));
  GameState game = Chosen(0, ten);
  EXPECT_EQ(CurrentWord(game).letters.View(), "ABCDEFGHIJ");
  const GameState full = game;
  // Mode 0 admits any free cell, so only the length of the word can refuse these two.
  EXPECT_EQ(ApplyPick(game, At(3, 3)), PickOutcome::Full);
  EXPECT_EQ(ApplyPick(game, At(4, 3)), PickOutcome::Full);
  EXPECT_EQ(game, full);
  // A cell of the word still submits, and after a take-back the eleventh cell's place is free.
  EXPECT_EQ(ApplyPick(game, At(1, 1)), PickOutcome::Submits);
  // The pick before reported Submits but left the ten letters in place, so this takes back the J
  // at (2,3), and the L at (4,3) can become the tenth letter.
  ASSERT_TRUE(ApplyTakeBack(game).has_value());
  EXPECT_EQ(ApplyPick(game, At(4, 3)), PickOutcome::Added);
  EXPECT_EQ(CurrentWord(game).letters.View(), "ABCDEFGHIL");
}

TEST(ApplyTakeBack, GivesBackTheLastCellsOneByOne) {
  // On five columns the second row starts at F, so these cells spell A, G, M.
  GameState game = Chosen(2, {At(1, 1), At(2, 2), At(3, 3)});
  const GameState start = NewGame(2, LetteredBoard(2));
  EXPECT_EQ(ApplyTakeBack(game), At(3, 3));
  EXPECT_FALSE(IsChosen(game, At(3, 3)));
  EXPECT_EQ(CurrentWord(game).letters.View(), "AG");
  // In BagoVex the chain goes on from the cell that is now last.
  EXPECT_EQ(AdmissibleMap(game)[0], "#++..");
  // Row 4 held neighbours of (3,3) only; with that cell taken back, (2,2) reaches no further than
  // row 3.
  EXPECT_EQ(AdmissibleMap(game)[3], ".....");
  EXPECT_EQ(ApplyTakeBack(game), At(2, 2));
  EXPECT_EQ(ApplyTakeBack(game), At(1, 1));
  // The whole state is compared, so a taken-back cell must leave no trace behind in the game.
  EXPECT_EQ(game, start);
  EXPECT_EQ(ApplyTakeBack(game), std::nullopt) << "an empty word has nothing to take back";
  EXPECT_EQ(game, start);
}

TEST(CurrentWord, HoldsTheLettersAndTintsInTheOrderChosen) {
  const GameState game = Chosen(0, {At(4, 3), At(1, 1), At(3, 2)});
  const WordRecord word = CurrentWord(game);
  EXPECT_EQ(word.letters.View(), "LAG");
  const Board& board = game.board;
  // The tints are 9, 11 and 14, all different, so a wrong order cannot pass unnoticed.
  EXPECT_EQ(word.tints.View(), (std::string{char(board.tints[4][3]), char(board.tints[1][1]),
                                            char(board.tints[3][2])}));
}

TEST(ApplySubmission, JudgesTheWord) {
  struct Case {
    const char* what;
    std::vector<std::string> found;  // accepted before, in this order
    std::string word;                // built from the letters of the first row
    Verdict verdict;
  };
  const Case cases[] = {
      {"a word of the list", {}, "AB", Verdict::Accepted},
      {"not in the list", {}, "BA", Verdict::Curious},
      {"found already", {"AB"}, "AB", Verdict::Taken},
      {"found already, but curious comes first", {"AB"}, "ABC", Verdict::Curious},
      {"nothing chosen", {}, "", Verdict::Empty},
  };
  // BA and ABC can be built on the board but are left out here, which makes them Curious.
  const Lookup lookup{{"A", "AB", "B"}};
  for (const Case& c : cases) {
    GameState game = NewGame(0, LetteredBoard(0));
    FakeClock clock;
    for (const std::string& word : c.found) {
      // A letter gives its column in row 1: 'B' is 'B' - 'A' + 1 = 2. The row has four cells, so
      // the cases may use only A to D, each once in a word.
      for (char letter : word) ApplyPick(game, At(letter - 'A' + 1, 1));
      // A case means nothing unless its earlier words were accepted, so a failure here ends the
      // test.
      ASSERT_EQ(Submit(game, lookup, clock).verdict, Verdict::Accepted) << c.what;
    }
    for (char letter : c.word) ApplyPick(game, At(letter - 'A' + 1, 1));
    // State and calls are noted after the picks and the earlier words, since both of those change
    // them.
    const GameState before = game;
    const int calls = clock.calls;
    EXPECT_EQ(Submit(game, lookup, clock).verdict, c.verdict) << c.what;
    if (c.verdict != Verdict::Accepted) {
      // The refused word stays built with its cells chosen; clearing it is left to take-backs.
      EXPECT_EQ(game, before) << c.what << ": a rejection changes nothing";
      EXPECT_EQ(clock.calls, calls) << c.what << ": nor the clock";
    }
  }
}

TEST(ApplySubmission, AnAcceptedWordScoresTheTicksLeftWithItsBonus) {
  GameState game = NewGame(0, LetteredBoard(0));
  FakeClock clock{300};
  // "BA": the second letter chosen first on the board, submitted by its early cell.
  ApplyPick(game, At(2, 1));
  ApplyPick(game, At(1, 1));
  ASSERT_EQ(ApplyPick(game, At(2, 1)), PickOutcome::Submits);
  // The word is copied before the submission, which clears it from the game.
  const WordRecord word = CurrentWord(game);
  const Submission first = Submit(game, Lookup{{"BA", "C"}}, clock);
  EXPECT_EQ(first.verdict, Verdict::Accepted);
  // The submission reports the bonus this word gained, while game.bonus already holds the smaller
  // one for the next: 200 here, 167 there.
  EXPECT_EQ(first.bonus, 200);
  EXPECT_EQ(first.score, 500) << "the 300 ticks left and the bonus just added";
  EXPECT_EQ(game.score, 500);
  EXPECT_EQ(game.bonus, 167);
  EXPECT_EQ(game.foundCount, 1);
  // Found words are stored from index 1, so the first is found[1], with its tints as well as its
  // letters.
  EXPECT_EQ(game.found[1], word);
  EXPECT_EQ(game.letterCount, 0);
  // The cells are free again, so later words may use the same letters.
  EXPECT_FALSE(IsChosen(game, At(1, 1)) || IsChosen(game, At(2, 1)));
  // The next word gains the smaller bonus, and the clock's reading after it is what counts.
  clock.ticks = 100;
  ApplyPick(game, At(3, 1));
  const Submission second = Submit(game, Lookup{{"BA", "C"}}, clock);
  EXPECT_EQ(second.bonus, 167);
  EXPECT_EQ(second.score, 500 + 267);
  EXPECT_EQ(game.bonus, 139);
}

TEST(ApplySubmission, AFullListOfFoundWordsTakesNoMore) {
  GameState game = NewGame(0, LetteredBoard(0));
  // The list is filled by hand rather than by play; index 0 is left alone because found words
  // count from 1.
  for (int n = 1; n <= FoundWordRoom; ++n) game.found[n].letters.Assign("Z");
  game.foundCount = FoundWordRoom;
  ApplyPick(game, At(1, 1));
  const GameState before = game;
  FakeClock clock;
  // A is in the list and not yet found, so the lack of room is the only ground for refusing it.
  EXPECT_EQ(Submit(game, Lookup{{"A", "Z"}}, clock).verdict, Verdict::NoRoom);
  EXPECT_EQ(game, before);
  // "Z" again: found already is told before the list is full.
  ApplyTakeBack(game);
  game.board.letters[1][1] = 'Z';
  ApplyPick(game, At(1, 1));
  EXPECT_EQ(Submit(game, Lookup{{"A", "Z"}}, clock).verdict, Verdict::Taken);
}

TEST(NewGame, StartsWithTheModesBonusAndNothingChosen) {
  for (int mode = 0; mode < ModeCount; ++mode) {
    // The board is built for the same mode as the game, as its size comes from that mode's row of
    // the table.
    const GameState game = NewGame(static_cast<int16_t>(mode), LetteredBoard(mode));
    EXPECT_EQ(game.mode, mode);
    EXPECT_EQ(game.bonus, ModeTable[mode].startBonus);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.foundCount, 0);
    EXPECT_EQ(game.letterCount, 0);
    // CurrentWord can be asked before any pick and gives a word of length 0.
    EXPECT_EQ(CurrentWord(game).letters.length, 0);
  }
}
