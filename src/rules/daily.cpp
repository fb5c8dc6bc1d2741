// The day's board: seeds from the date, the mode and the word list's hash, tried in turn until a
// board holds the mode's floor of words.
#include "rules/daily.h"

#include "rules/board_words.h"
#include "rules/deal.h"
#include "rules/sha256.h"

const int DailyWordFloor[ModeCount] = {
    // EasyVex WordVex BagoVex
    60,
    20,
    120,
};

uint32_t DailySeed(std::string_view date, int16_t mode, std::string_view listHash, int attempt) {
  std::string text = "talmero-daily 1 ";
  text.append(date).append(" ").append(ModeTable[mode].label).append(" ").append(listHash);
  text.append(" ").append(std::to_string(attempt));
  const std::array<uint8_t, 32> digest = Sha256(text);
  return uint32_t{digest[0]} | uint32_t{digest[1]} << 8 | uint32_t{digest[2]} << 16 |
         uint32_t{digest[3]} << 24;
}

DailyBoard DailyBoardFor(std::string_view date, int16_t mode, const WordList& list,
                         std::string_view listHash) {
  DailyBoard best;
  for (int attempt = 0; attempt < DailyAttempts; ++attempt) {
    DailyBoard day;
    day.date = date;
    day.mode = mode;
    day.listHash = listHash;
    day.attempt = attempt;
    day.seed = DailySeed(date, mode, listHash, attempt);
    day.board = DealtBoardOfGame(mode, list.Alphabet(), day.seed, 1);
    day.words = static_cast<int>(WordsOnBoard(list.Index(), mode, day.board).size());
    if (day.words >= DailyWordFloor[mode]) return day;
    if (attempt == 0 || day.words > best.words) best = day;
  }
  return best;
}
