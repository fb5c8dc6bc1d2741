// The day's board dealt through the game's own generator, and the end of a daily game: its record
// beside the Hall of Fame, the result to share, the countdown to the next board.
#include "game/daily_game.h"

#include "platform/additions.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "rules/calendar.h"
#include "rules/cp437.h"
#include "rules/game_record.h"
#include "rules/history.h"

namespace {

constexpr int ListingColour = 0;  // as the Hall of Fame's listing: a colour number, not a role
constexpr char MorePrompt[] = "Press any key to continue...";
constexpr int LineHeight = 8;     // of the listing's font
constexpr int16_t TextLeft = 10;  // where the Hall of Fame's messages start, and as high
constexpr int16_t HeadingTop = 60;
constexpr int16_t ResultTop = 100;      // the share line, in one or two lines of the listing's font
constexpr int16_t CountdownTop = 150;
constexpr int16_t ShadowLineGap = 30;   // from one shadowed line to the next, as the Hall of Fame's
constexpr int16_t NoteTop = 240;        // where the record went

void SetListingStyle() {
  SetColor(ListingColour);
  SetTextStyle(DefaultFont, HorizDir, 0);
}

// The record of the game just played, under the day's name; what the screen says of it.
std::string KeepDailyRecord(const Session& session, const DailyBoard& day) {
  if (!session.recorder || session.recorder->Games().empty()) return {};
  const std::string text = FormatRecord(session.recorder->Games().back());
  const auto nameOfCopy = [&](int copy) {
    return DailyRecordName(day.date, day.mode, session.wordListFile, copy);
  };
  std::string written, reason;
  if (WriteDailyRecord(nameOfCopy, text, written, reason)) {
    return "The game is recorded as " + written + ".";
  }
  WriteErrorLine("talmero: --daily: cannot write the game's record " + written + ": " + reason);
  return "The game's record could not be written: " + reason + ".";
}

void ShowShareScreen(Session& session, const std::string& line, const std::string& note) {
  const Style& style = session.style;
  const std::string next = NextBoardText(SecondsToNextDay(UtcNow()));
  WriteLn(line);
  WriteLn(next);
  // The shadowed lines first, in the backdrop's text style; then the listing's font.
  DrawBackdrop(style);
  DrawShadowText(style, TextLeft, HeadingTop, "Your result to share:");
  const std::size_t comma = next.find(", ");  // "The next board comes in H:MM:SS," "at midnight UTC."
  DrawShadowText(style, TextLeft, CountdownTop, next.substr(0, comma + 1));
  DrawShadowText(style, TextLeft, CountdownTop + ShadowLineGap, next.substr(comma + 2));
  SetListingStyle();
  int y = ResultTop;
  // In the screen's code page, a character to each cell of the listing's font.
  for (const std::string& part : ShareLines(Utf8ToCp437(line), (GetMaxX() + 1 - TextLeft) / 8)) {
    OutTextXY(TextLeft, static_cast<int16_t>(y), part);
    y += LineHeight;
  }
  OutTextXY(TextLeft, NoteTop, note);
  OutTextXY(0, static_cast<int16_t>(GetMaxY() - 7), MorePrompt);
  session.player->Acknowledge();
}

}  // namespace

void SeedForTheDay(Session& session, int16_t mode) {
  const std::string date = DateOfDay(DayOfSecond(UtcNow()));
  session.daily = DailyBoardFor(date, mode, *session.lexicon.words, session.wordListHash);
  SeedRandom(session.daily->seed);
  session.boardSeed = session.daily->seed;
  session.boardNumber = 0;  // the day's board is the first the seed deals
}

void FinishDailyGame(Session& session, const GameState& game, int32_t total) {
  const DailyBoard& day = *session.daily;
  const std::string note = KeepDailyRecord(session, day);
  DailyResult result;
  result.date = day.date;
  result.mode = day.mode;
  result.language = Cp437ToUtf8(session.languages.CurrentLanguage.View());
  result.score = game.score;
  result.found = game.foundCount;
  result.total = total;
  result.longest = Cp437ToUtf8(LongestFoundWord(game));
  ShowShareScreen(session, ShareLine(result), note);
}

std::vector<std::string> ShareLines(const std::string& line, int columns) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t comma = line.find(", ", at);
    const std::size_t end = comma == std::string::npos ? line.size() : comma + 1;
    const std::string part = line.substr(at, end - at);  // the comma stays with its part
    at = comma == std::string::npos ? end : end + 1;
    if (!current.empty() && current.size() + 1 + part.size() > static_cast<std::size_t>(columns)) {
      lines.push_back(current);
      current.clear();
    }
    current += (current.empty() ? "" : " ") + part;
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}
