// Fuzzes the recorded game's text and its verification: any text reads without a fault, a text
// that reads writes back as the same games, and a game that holds has the score it claims.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "rules/game_record.h"
#include "rules/sha256.h"
#include "rules/verify.h"
#include "rules/word_list.h"

namespace {

// The word list of the collection of recorded games (tests/records/TALREC.LEX): its alphabet, and
// words the dealt boards hold.
std::string ListBytes() {
  std::string bytes = "*Records\r\n\"AAAEEEIIOOUBCDLMNNRRSSTT\r\n";
  for (const char* word : {"AD", "AN", "ARE", "ART", "EAR", "EAT", "NET", "ONE", "ORE", "RAT",
                           "SEA", "SET", "TEA", "TEN", "NOTE", "RATE", "SEAT", "STAR", "TRAIN",
                           "STONE", "TREASON"}) {
    bytes += word;
    bytes += "\r\n";
  }
  return bytes;
}

struct List {
  std::string bytes = ListBytes();
  std::string hash = Sha256Hex(bytes);
  std::string problem;
  std::optional<WordList> words = WordList::FromBytes(bytes, problem);
};

const List& TheList() {
  static const List list;
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<GameRecord> games;
  RecordError error;
  if (!ParseRecords(text, games, error)) {
    Require(error.line >= 0 && !error.message.empty(), "a malformed text says its line and why");
    Require(IsSafeMessage(error.message), "the message is short and safe to print");
    return 0;
  }
  std::string written;
  for (const GameRecord& game : games) written += FormatRecord(game);
  std::vector<GameRecord> again;
  Require(ParseRecords(written, again, error), "what is written reads back");
  Require(again.size() == games.size(), "as many games as were read");
  for (std::size_t k = 0; k < games.size(); ++k) {
    Require(FormatRecord(again[k]) == FormatRecord(games[k]), "each game writes back the same");
    // The list's hash put in, so that the board and the moves are judged too.
    GameRecord game = games[k];
    game.wordListHash = TheList().hash;
    const Verification result = VerifyGame(game, *TheList().words, TheList().hash);
    if (result.holds && game.score) {
      Require(result.score == *game.score, "a game that holds has the score it claims");
    }
    if (!result.holds) Require(!result.reason.empty(), "a game that does not hold says why");
  }
  return 0;
}
