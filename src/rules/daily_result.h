// The result of a daily game as the player shares it, the time to the next board, and the name
// the game's record is kept under.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct DailyResult {
  std::string date;      // YYYY-MM-DD
  int16_t mode = 0;
  std::string language;  // UTF-8
  int32_t score = 0;
  int32_t found = 0;     // the words accepted
  int32_t total = 0;     // the words on the board, as the solver finds them
  std::string longest;   // the longest word found (UTF-8); empty: none
};

// One plain line that reads well aloud, such as
// "Talmero 2027-01-02 BagoVex English: 1240 points, 38 of 212 words, longest PLANTED".
std::string ShareLine(const DailyResult& result);

// "The next board comes in 9:54:06, at midnight UTC." for the seconds to it.
std::string NextBoardText(int64_t seconds);

// The record's file name, "daily-2027-01-02-BagoVex-TALENG.rec": the word list's file name without
// its .LEX, characters other than letters, digits, '-' and '_' as '_'; copy 2 and on (another game
// of the same day) end in "-2.rec" and so on.
std::string DailyRecordName(std::string_view date, int16_t mode, std::string_view wordList,
                            int copy);
