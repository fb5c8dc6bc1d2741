// The words a finished game's board held and the player missed, in pages like the Hall of Fame's.
#include "game/missed_words.h"

#include <algorithm>
#include <string_view>

#include "rules/board_words.h"
#include "platform/graph.h"

namespace {

constexpr int ListingColour = 0;  // as the Hall of Fame's listing: a colour number, not a role
constexpr char MorePrompt[] = "Press any key to continue...";
constexpr int FirstPageTop = 130;  // under the two messages
constexpr int LaterPageTop = 40;   // later pages start where the listing's do
constexpr int ColumnWidth = 12;    // ten letters and two spaces
constexpr int WordIndent = 2;      // the words stand in from their heading

std::string Words(std::size_t n) { return std::to_string(n) + (n == 1 ? " word" : " words"); }

std::string FoundMessage(std::size_t found, std::size_t total) {
  if (total == 0) return "This board held no words.";
  if (found == total) return "You found all " + Words(total) + "!";
  return "You found " + std::to_string(found) + " of " + Words(total) + ".";
}

bool WasFound(const GameState& game, std::string_view word) {
  for (int n = 1; n <= game.foundCount; ++n) {
    if (game.found[n].letters.View() == word) return true;
  }
  return false;
}

void SetListingStyle() {
  SetColor(ListingColour);
  SetTextStyle(DefaultFont, HorizDir, 0);
}

void WaitForKey(Player& player) {
  SetListingStyle();
  OutTextXY(0, GetMaxY() - 7, MorePrompt);
  player.Acknowledge();
}

}  // namespace

std::vector<std::string> MissedWordLines(const std::vector<std::string>& missed, int columns) {
  const std::size_t perLine = std::max(1, (columns - WordIndent) / ColumnWidth);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < missed.size();) {
    const std::size_t length = missed[i].size();
    if (!lines.empty()) lines.emplace_back();
    lines.push_back(std::to_string(length) + (length == 1 ? " letter:" : " letters:"));
    for (std::size_t k = 0; i < missed.size() && missed[i].size() == length; ++i, ++k) {
      if (k % perLine == 0) lines.emplace_back();
      lines.back().resize(WordIndent + ColumnWidth * (k % perLine), ' ');
      lines.back() += missed[i];
    }
  }
  return lines;
}

void ShowMissedWords(Session& session, const GameState& game) {
  const Style& style = session.style;
  ClockSetIdle(session.clock);
  const std::vector<std::string> words =
      WordsOnBoard(session.lexicon.words->Index(), game.mode, game.board);
  std::vector<std::string> missed;
  for (const std::string& word : words) {
    if (!WasFound(game, word)) missed.push_back(word);
  }
  DrawBackdrop(style);
  DrawShadowText(style, 10, 60, FoundMessage(words.size() - missed.size(), words.size()));
  if (!missed.empty()) DrawShadowText(style, 10, 90, "The words you missed:");
  // The lines of a page end where the Hall of Fame's listing ends its.
  const int lastLineTop = LaterPageTop + 8 * (GetMaxY() / 8 - 8);
  int y = FirstPageTop;
  for (const std::string& line : MissedWordLines(missed, (GetMaxX() + 1) / 8)) {
    if (y > lastLineTop) {
      WaitForKey(*session.player);
      DrawBackdrop(style);
      y = LaterPageTop;
    }
    SetListingStyle();
    OutTextXY(0, static_cast<int16_t>(y), line);
    y += 8;
  }
  WaitForKey(*session.player);
}
