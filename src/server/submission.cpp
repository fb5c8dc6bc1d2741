// Judging a sent game: each check in the order a player would want to hear of it.
#include "server/submission.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "rules/calendar.h"
#include "rules/cp437.h"
#include "rules/game_record.h"
#include "rules/verify.h"
#include "server/key_hash.h"

namespace {

// Checks a sent game in stages, each giving either a value or a Refusal with a status and a
// sentence for the player. ParseBoardPath turns the address's parts into a word list and a mode,
// BoardNotOut and DayClosed hold the date against the time they are given, ParseSentGame unpacks
// the body, and CheckReplay plays the game again. ParseBoardPath has to accept the date before the
// two date checks see it. No state is kept between calls.
constexpr int BadRequest = 400;
constexpr int Forbidden = 403;
constexpr int NotFound = 404;
constexpr int DoesNotHold = 422;

Refusal Refuse(int status, std::string reason) { return {status, std::move(reason)}; }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The head of the record against the day's board: the one game of that date, mode and list, with
// the day's seed and board.
std::optional<Refusal> NotTheDaysBoard(const GameRecord& record, const BoardPath& path,
                                       const DailyBoard& day) {
  // path.mode is used as an index here, so the path must come from ParseBoardPath, which refuses a
  // negative one.
  const std::string mode = ModeTable[path.mode].label;
  // Tested on its own so that the next message never names an empty date.
  if (record.daily.empty()) return Refuse(DoesNotHold, "the game is not a daily game");
  if (record.daily != path.date) {
    return Refuse(DoesNotHold,
                  "the game was played on the board of " + record.daily + ", not of " + path.date);
  }
  if (record.mode != path.mode) {
    return Refuse(DoesNotHold, "the game was played in " +
                                   std::string(ModeTable[record.mode].label) + ", not " + mode);
  }
  if (record.wordList != path.list->fileName) {
    return Refuse(DoesNotHold, "the game was played with " + record.wordList + ", not " +
                                   path.list->fileName);
  }
  // The name alone is not enough: a list of the same name with other words would allow other
  // moves.
  if (record.wordListHash != path.list->hash) {
    return Refuse(DoesNotHold, "the game was played with another " + path.list->fileName +
                                   " than the server's (its SHA-256 differs)");
  }
  if (record.game != 1 || record.seed != day.seed) {
    return Refuse(DoesNotHold, "the game's seed " + std::to_string(record.seed) + " (game " +
                                   std::to_string(record.game) + ") is not the day's board, seed " +
                                   std::to_string(day.seed) + " (game 1)");
  }
  // The seed is only what the record claims, so the board it carries is compared too.
  if (BoardRows(record.board) != BoardRows(day.board)) {
    return Refuse(DoesNotHold, "the game's board is not the day's board " + BoardRows(day.board));
  }
  return std::nullopt;
}

// A tag (< and a letter, /, ! or ?) or a character entity (& and a letter or #, then ;): what a
// page could take for markup. A lone < or & is text.
bool HoldsMarkup(std::string_view name) {
  // Plain ASCII ranges, so neither the locale nor a negative char matters.
  const auto isLetter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); };
  // Written as at + 1 < size so that an empty name does not wrap around; a last < or & has nothing
  // after it and passes.
  for (std::size_t at = 0; at + 1 < name.size(); ++at) {
    const char next = name[at + 1];
    if (name[at] == '<' && (isLetter(next) || next == '/' || next == '!' || next == '?')) return true;
    // The semicolon may stand anywhere later: "R&B" passes, "&amp;" and "Q&A; hi" do not, and "a &
    // b;" passes because a space follows the &.
    if (name[at] == '&' && (isLetter(next) || next == '#') &&
        name.find(';', at) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::variant<BoardPath, Refusal> ParseBoardPath(std::string_view date, std::string_view language,
                                                std::string_view mode, const WordLists& lists) {
  if (date.size() != 10 || !DayNumber(date)) {
    return Refuse(BadRequest, "the date " + Quoted(date) + " is not a date YYYY-MM-DD");
  }
  BoardPath path;
  path.date = date;
  path.list = lists.Find(language);
  if (path.list == nullptr) {
    return Refuse(NotFound, "the server has no word list " + Quoted(language));
  }
  path.mode = ModeOfName(mode);
  if (path.mode < 0) {
    return Refuse(NotFound, "there is no mode " + Quoted(mode) + " (EasyVex, WordVex, BagoVex)");
  }
  return path;
}

std::optional<Refusal> BoardNotOut(std::string_view date, int64_t now) {
  // The date is dereferenced unchecked, so it must be a valid one. The board is out from the first
  // second of its own day.
  if (*DayNumber(date) > DayOfSecond(now)) {
    return Refuse(Forbidden, "the board of " + std::string(date) + " is not out yet");
  }
  return std::nullopt;
}

std::optional<Refusal> DayClosed(std::string_view date, int64_t now) {
  // A day still to come is told apart from one that is over, and so gets its own reason.
  if (std::optional<Refusal> early = BoardNotOut(date, now)) return early;
  // The last day that counts is the date plus GraceDays: if that were 1, day 100 would be open on
  // days 100 and 101 and closed from 102.
  if (*DayNumber(date) + GraceDays < DayOfSecond(now)) {
    return Refuse(Forbidden, "games for " + std::string(date) +
                                 " were taken until a day after its end (UTC); that is past");
  }
  return std::nullopt;
}

std::optional<std::string> NameProblem(std::string_view name) {
  for (char byte : name) {
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and pass
    // for a control character. Bytes of longer UTF-8 sequences are 0x80 or more and go on to the
    // conversion.
    const auto code = static_cast<uint8_t>(byte);
    if (code < 0x20 || code == 0x7F) return "the name holds a control character";
  }
  bool ok = true;
  const std::string cp437 = Utf8ToCp437(name, &ok);
  if (!ok) return "the name holds a character that the game's code page 437 does not have";
  if (cp437.empty()) return "the name is empty";
  // Counted after the conversion, where a character is one byte: "é" takes two bytes in UTF-8 but
  // counts once.
  if (cp437.size() > NameCharacters) {
    return "the name has more than " + std::to_string(NameCharacters) + " characters";
  }
  if (cp437.find_first_not_of(' ') == std::string::npos) return "the name is only spaces";
  if (HoldsMarkup(name)) return "the name holds markup (a tag or an entity): names are plain text";
  return std::nullopt;
}

std::variant<SentGame, Refusal> ParseSentGame(std::string_view body) {
  // The false turns off exceptions, so broken JSON comes back as a discarded value.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded()) return Refuse(BadRequest, "the body is not well-formed JSON");
  if (!json.is_object()) return Refuse(BadRequest, "the body is not a JSON object");
  // After this loop each value is known to be a string, so the get calls below cannot throw.
  for (const auto& [field, value] : json.items()) {
    if (field != "name" && field != "key" && field != "replay") {
      return Refuse(BadRequest, "the body has a field " + Quoted(field) +
                                    "; it holds name, key and replay only");
    }
    if (!value.is_string()) return Refuse(BadRequest, "the field " + field + " is not a string");
  }
  // json is const, and reading a missing field of it with [] is undefined, so all three are looked
  // for first.
  for (const char* field : {"name", "key", "replay"}) {
    if (!json.contains(field)) {
      return Refuse(BadRequest, "the body has no field " + std::string(field));
    }
  }
  SentGame game;
  game.name = json["name"].get<std::string>();
  if (std::optional<std::string> problem = NameProblem(game.name)) {
    return Refuse(BadRequest, *problem);
  }
  std::optional<std::string> key = NormalKey(json["key"].get<std::string>());
  if (!key) return Refuse(BadRequest, "the key is not 32 hex digits");
  // The form NormalKey returns is kept, not the text as it was sent.
  game.key = *key;
  game.replay = json["replay"].get<std::string>();
  return game;
}

std::variant<CheckedGame, Refusal> CheckReplay(std::string_view replay, const BoardPath& path,
                                               const DailyBoard& day, int minTicksPerMove) {
  std::vector<GameRecord> records;
  RecordError error;
  if (!ParseRecords(replay, records, error)) {
    return Refuse(BadRequest, "the replay is not a recorded game: line " +
                                  std::to_string(error.line) + ": " + error.message);
  }
  // This also catches a replay that parses to no game at all, for which front() would be
  // undefined.
  if (records.size() != 1) {
    return Refuse(BadRequest, "the replay holds " + std::to_string(records.size()) +
                                  " games; one game, please");
  }
  const GameRecord& record = records.front();
  // Comes before the replaying, so a game for another board is turned away without that work and
  // with a clearer reason.
  if (std::optional<Refusal> refusal = NotTheDaysBoard(record, path, day)) return *refusal;
  const Verification verification = VerifyGame(record, path.list->list, path.list->hash);
  if (!verification.holds) {
    std::string where = verification.badMove > 0
                            ? "move " + std::to_string(verification.badMove) + " (line " +
                                  std::to_string(verification.line) + "): "
                            : "";
    return Refuse(DoesNotHold, "the game does not hold: " + where + verification.reason);
  }
  // Moves that all hold can still stop short, so the end is asked for separately.
  if (!verification.ended) {
    return Refuse(DoesNotHold, "the game was not played to its end: it has no result");
  }
  CheckedGame game;
  // The score and the words are those the replaying found, whatever the record says of itself.
  game.score = verification.score;
  game.words = static_cast<int32_t>(verification.words.size());
  // The pace is only reported: a game played too fast still passes here, and the caller has to act
  // on it.
  game.pace = PaceOf(record.moves, minTicksPerMove);
  return game;
}
