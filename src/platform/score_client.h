// A finished daily game sent to a score server (--server on the desktop, the panel beside the
// picture on the page), and what the server said of it: its rank among the board's players.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DailyGameToSend {
  std::string date;      // YYYY-MM-DD
  std::string language;  // the word list's file name without .LEX (TALENG)
  std::string mode;      // EasyVex, WordVex or BagoVex
  std::string name;      // UTF-8: the Hall of Fame's name of the game, or empty
  std::string replay;    // the game's record, as the daily record file holds it
  std::string shareLine;
};

struct RankedGame {
  int32_t rank = 0;
  std::string name;  // UTF-8, as the server keeps it
  int32_t score = 0;
};

struct ServerStanding {
  // NotSent: the player's side could not send it (its key file).
  enum class Outcome { Accepted, Refused, Unreachable, NotSent };
  Outcome outcome = Outcome::Unreachable;
  std::string reason;  // refused: the server's; unreachable, not sent: why, in words
  std::string note;    // accepted: why the game is kept but not ranked, when it is flagged
  bool sentBefore = false;  // accepted earlier already: its answer had been lost
  // The board's ranking as read after the answer (rankingRead false when it could not be).
  bool rankingRead = false;
  std::optional<int32_t> rank;             // the key's own ranked game, when it has one
  std::optional<double> percentile;
  std::optional<int32_t> score;
  int32_t players = 0;
  std::vector<RankedGame> top;
  std::string sentAs;  // the name the game went with
};

// The name a game goes with when the Hall of Fame gave it none.
inline constexpr char NamelessPlayer[] = "Anonymous";

// --server=URL: the run sends its daily game. False without the option (and always on the page,
// whose panel sends it).
bool ScoreServerWanted();
// Sends the game to the --server with the player's key (TALMERO.KEY of the game directory, made
// at the first sending), then reads the board's ranking around the key. Blocks for a few seconds
// at most; never fails the run: a server that cannot be reached is an outcome like the others.
ServerStanding SendDailyGame(const DailyGameToSend& game);
// The page: its panel beside the picture offers to send the game. The desktop: nothing.
void OfferDailyGame(const DailyGameToSend& game);
