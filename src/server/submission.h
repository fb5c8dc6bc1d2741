// A game sent for a day's board, judged from its bytes: the JSON around it, the player's name and
// key, and the recorded game, replayed by the rules against the server's own word list.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/daily.h"
#include "server/pace.h"
#include "server/word_lists.h"

// Why a request is not taken: the HTTP status and a short reason for the player.
struct Refusal {
  int status = 400;
  std::string reason;
};

// A day's board as a path names it: /api/daily/DATE/LANGUAGE/MODE.
struct BoardPath {
  std::string date;
  const ServedList* list = nullptr;
  int16_t mode = 0;
};

// The path's parts checked: a real date, a served list, a mode of the table.
std::variant<BoardPath, Refusal> ParseBoardPath(std::string_view date, std::string_view language,
                                                std::string_view mode, const WordLists& lists);

// Games for a day are taken from the day's start (00:00 UTC) until one day after its end.
constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t GraceDays = 1;
// Refused with the reason when games for date are not taken at the moment now (seconds since
// 1970-01-01 00:00 UTC).
std::optional<Refusal> DayClosed(std::string_view date, int64_t now);
// When date's board is not out yet at now: the reason; its board is shown from the day's start.
std::optional<Refusal> BoardNotOut(std::string_view date, int64_t now);

constexpr std::size_t NameCharacters = 30;  // as many as a Hall of Fame name holds
// What is wrong with a display name (UTF-8), or nothing: 1 to 30 characters of code page 437,
// none of them a control character, and not only spaces.
std::optional<std::string> NameProblem(std::string_view name);

// What a body {"name": ..., "key": ..., "replay": ...} sends, checked for its form.
struct SentGame {
  std::string name;    // UTF-8, as sent
  std::string key;     // the player's key, 32 lower-case hex digits
  std::string replay;  // the recorded game's text as sent
};
// Well-formed JSON, an object of exactly those three strings, a name and a key as they must be.
std::variant<SentGame, Refusal> ParseSentGame(std::string_view body);

// What a replay that holds gave.
struct CheckedGame {
  int32_t score = 0;
  int32_t words = 0;
  Pace pace;
};
// The replay as one recorded game of path's day's board (day): that date, mode and list, the
// day's seed and board; it holds move by move against the server's list and was played to its
// end.
std::variant<CheckedGame, Refusal> CheckReplay(std::string_view replay, const BoardPath& path,
                                               const DailyBoard& day, int minTicksPerMove);
