// The rank screen of a daily game sent with --server: drawn as the share screen is, a shadowed
// heading over lines of the listing's font.
#include "game/daily_rank.h"

#include <cstdio>

#include "platform/dos.h"
#include "platform/graph.h"
#include "rules/cp437.h"

namespace {

constexpr int ListingColour = 0;  // as the share screen's
constexpr char MorePrompt[] = "Press any key to continue...";
constexpr int LineHeight = 8;
constexpr int16_t TextLeft = 10;
constexpr int16_t HeadingTop = 60;
constexpr int16_t LinesTop = 100;
// StandingLines starts every line with this text and OnScreen cuts the same number of characters
// off again, so a line added there without it would lose its first words on the screen.
constexpr char Prefix[] = "Score server: ";
constexpr size_t NameColumns = 30;  // the longest name the server takes

// One decimal, rounded by the format: 87.46 gives "87.5".
std::string Percent(double percentile) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", percentile);
  return text;
}

std::string Players(int32_t count) {
  return std::to_string(count) + (count == 1 ? " player" : " players");
}

// Reads standing.rank without a test, so the caller must have found it set, as StandingLines does.
// The percentile and the score are added only when present: rank 3 of 12 with 1450 points and no
// percentile gives "rank 3 of 12 players, 1450 points."
std::string RankLine(const ServerStanding& standing) {
  std::string line = "rank " + std::to_string(*standing.rank) + " of " + Players(standing.players);
  if (standing.percentile) line += ", percentile " + Percent(*standing.percentile);
  if (standing.score) line += ", " + std::to_string(*standing.score) + " points";
  return line + ".";
}

// Words of text in lines of at most columns characters (a longer word stands alone).
std::vector<std::string> Wrapped(const std::string& text, size_t columns) {
  std::vector<std::string> lines;
  std::string current;
  for (size_t at = 0; at < text.size();) {
    const size_t space = text.find(' ', at);
    const size_t end = space == std::string::npos ? text.size() : space;
    const std::string word = text.substr(at, end - at);
    // Steps over the space; after the last word this lies past the end of the text and stops the
    // loop.
    at = end + 1;
    // The 1 is the joining space: at 10 columns "the" and "ranking" need 3 + 1 + 7 = 11, so a new
    // line starts. Without the test for empty, an overlong first word would put a blank line
    // before itself.
    if (!current.empty() && current.size() + 1 + word.size() > columns) {
      lines.push_back(current);
      current.clear();
    }
    current += (current.empty() ? "" : " ") + word;
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// A line of the text screen as the rank screen shows it: without the prefix, a sentence.
std::string OnScreen(const std::string& line) {
  // sizeof counts the closing NUL too, hence the minus one.
  std::string text = line.substr(sizeof Prefix - 1);
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// The server's words as the end of a sentence.
std::string Ended(const std::string& words) {
  return words.ends_with('.') ? words : words + ".";
}

// Tells a ranked game from one merely kept by the same test of the note as StandingLines, so that
// heading and lines agree.
std::string Heading(const ServerStanding& standing) {
  switch (standing.outcome) {
    case ServerStanding::Outcome::Accepted:
      return standing.note.empty() ? "Your rank on the day's board:" : "Kept, but not ranked:";
    case ServerStanding::Outcome::Refused:
      return "The server refused the game:";
    case ServerStanding::Outcome::NotSent:
      return "The game was not sent:";
    case ServerStanding::Outcome::Unreachable:
      // Leaves the switch for the return below, which also gives the function a result for a value
      // outside the listed ones.
      break;
  }
  return "No score server answered:";
}

}  // namespace

// A game that was not sent or met no server gives a single line. Otherwise there are two: what
// became of the game, then how the ranking stands.
std::vector<std::string> StandingLines(const ServerStanding& standing) {
  std::vector<std::string> lines;
  using Outcome = ServerStanding::Outcome;
  if (standing.outcome == Outcome::NotSent) {
    // Prefix and the literal are both character arrays, which + cannot join; making one a
    // std::string lets the chain compile.
    lines.push_back(Prefix + std::string("the game was not sent: ") + Ended(standing.reason));
    return lines;
  }
  if (standing.outcome == Outcome::Unreachable) {
    lines.push_back(Prefix + std::string("server unreachable (") + standing.reason +
                    "); the game was not sent.");
    return lines;
  }
  // No return here: after a refusal the ranking is still reported below.
  if (standing.outcome == Outcome::Refused) {
    lines.push_back(Prefix + std::string("the game was refused: ") + Ended(standing.reason));
  } else if (!standing.note.empty()) {
    lines.push_back(Prefix + std::string("the game is kept, not ranked: ") + Ended(standing.note));
  } else {
    lines.push_back(Prefix + std::string("the game is accepted") +
                    (standing.sentBefore ? " (it had been sent before)" : "") + ", sent as " +
                    standing.sentAs + ".");
  }
  // Asked before the rank, so that a ranking that could not be read is not told as having no
  // ranked game.
  if (!standing.rankingRead) {
    lines.push_back(Prefix + std::string("the ranking could not be read."));
  } else if (standing.rank) {
    lines.push_back(Prefix + RankLine(standing));
  } else {
    lines.push_back(Prefix + std::string("no ranked game of yours on this board, of ") +
                    Players(standing.players) + ".");
  }
  return lines;
}

std::vector<std::string> TopLines(const ServerStanding& standing) {
  std::vector<std::string> lines;
  for (const RankedGame& game : standing.top) {
    char place[8], score[16];
    // Five characters up to rank 999, then 30 for the name and seven for the score: 42 columns,
    // with the scores aligned on the right.
    std::snprintf(place, sizeof place, "%3d. ", static_cast<int>(game.rank));
    std::snprintf(score, sizeof score, "%7d", static_cast<int>(game.score));
    std::string name = game.name;
    size_t characters = 0;  // a UTF-8 character each byte that does not go on one
    // For example, é is the bytes C3 A9: C3 counts, A9 has the top bits 10 and does not. Padding
    // by bytes would shift the score of such a name to the left.
    for (unsigned char byte : name) characters += (byte & 0xC0) != 0x80 ? 1 : 0;
    // The test also guards the unsigned subtraction, which would wrap to a huge count for a longer
    // name.
    if (characters < NameColumns) name.append(NameColumns - characters, ' ');
    lines.push_back(place + name + score);
  }
  return lines;
}

// Draws the notice before the sending, so that it stands on the screen meanwhile, then prints the
// full lines to standard output and draws the screen afresh from the same lines.
void ShowRankOfDailyGame(Session& session, const DailyGameToSend& game) {
  const Style& style = session.style;
  DrawBackdrop(style);
  DrawShadowText(style, TextLeft, HeadingTop, "Sending the game...");
  const ServerStanding standing = SendDailyGame(game);
  const std::vector<std::string> lines = StandingLines(standing);
  std::vector<std::string> top = TopLines(standing);
  for (const std::string& line : lines) WriteLn(line);
  for (const std::string& line : top) WriteLn(line);

  DrawBackdrop(style);
  DrawShadowText(style, TextLeft, HeadingTop, Heading(standing));
  SetColor(ListingColour);
  SetTextStyle(DefaultFont, HorizDir, 0);
  // With GetMaxX() at 639 this is (640 - 10) / 8 = 78 characters.
  const size_t columns = static_cast<size_t>((GetMaxX() + 1 - TextLeft) / 8);
  int y = LinesTop;
  // With GetMaxY() at 479 this is 456, while the prompt starts at 472: the last line keeps at
  // least one free row above it.
  const int bottom = GetMaxY() - 7 - 2 * LineHeight;  // above the prompt
  auto out = [&](const std::string& utf8) {
    // Lines that do not fit are dropped from the screen only; standard output has had them all.
    if (y > bottom) return;
    OutTextXY(TextLeft, static_cast<int16_t>(y), Utf8ToCp437(utf8));
    y += LineHeight;
  };
  for (const std::string& line : lines) {
    for (const std::string& part : Wrapped(OnScreen(line), columns)) out(part);
  }
  if (!top.empty()) {
    y += LineHeight;
    out("The best of the board:");
    // Not sent through Wrapped, which would swallow the leading spaces that align the places.
    for (const std::string& line : top) out(line);
  }
  OutTextXY(0, static_cast<int16_t>(GetMaxY() - 7), MorePrompt);
  session.player->Acknowledge();
}
