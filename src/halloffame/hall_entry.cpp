// Entering a game's score into its mode's Hall of Fame, and listing that mode's table page by page.
#include "halloffame/hall_entry.h"

#include <algorithm>
#include <string>

#include "halloffame/hall_line.h"
#include "halloffame/hall_table.h"
#include "halloffame/hall_unsaved.h"
#include "platform/additions.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "rules/counted_string.h"
#include "rules/rules.h"
#include "shared/style.h"

namespace {

constexpr int PlacesPerMode = 100;
constexpr int ListingColour = 0;  // a colour number of its own, not a style role
constexpr char ListingHeader[] =
    "No. Name                            Score Words Date                 Language";
constexpr char ListingPrompt[] = "Press any key to continue...";

int ModeBase(int16_t mode) {
  return mode * PlacesPerMode;
}

int32_t ScoreOf(const HallOfFameRecord& table, int entry) { return table.score[entry - 1]; }

// A moved string takes its length byte and its characters; the rest of the slot stays as it was.
void CopySlot(HallSlot& to, const HallSlot& from) {
  AssignSlot(to, SlotText(from));
}

void CopyEntry(HallOfFameRecord& table, int to, int from) {
  const int t = to - 1, f = from - 1;
  table.score[t] = table.score[f];
  CopySlot(table.name[t], table.name[f]);
  table.dateTime[t] = table.dateTime[f];
  CopySlot(table.language[t], table.language[f]);
  table.words[t] = table.words[f];
}

uint32_t PackedNow() {
  DateTime now;
  uint16_t dayOfWeek = 0, sec100 = 0;
  GetDate(now.year, now.month, now.day, dayOfWeek);
  GetTime(now.hour, now.min, now.sec, sec100);
  return PackTime(now);
}

// Moves the entries below the new score down one place and returns the place it takes. Equal
// scores stay above it; place 100 falls off, and the next mode's first entry is never reached.
int MakeRoom(HallOfFameRecord& table, int base, int32_t score) {
  int p = PlacesPerMode + 1;
  while (p > 1 && ScoreOf(table, base + p - 1) < score) {
    if (p <= PlacesPerMode) CopyEntry(table, base + p, base + p - 1);
    --p;
  }
  return p;
}

void FillEntry(HallOfFameRecord& table, int entry, const GameResult& result, std::string_view name,
               uint32_t dateTime) {
  const int i = entry - 1;
  table.score[i] = result.score;
  AssignSlot(table.name[i], name);
  table.dateTime[i] = dateTime;
  table.words[i] = result.words;
  AssignSlot(table.language[i], result.language.View());
}

void SetListingStyle() {
  SetColor(ListingColour);
  SetTextStyle(DefaultFont, HorizDir, 0);
}

void PromptForKey(Player& player, const Style& style, const std::string& page) {
  OutTextXY(0, GetMaxY() - 7, ListingPrompt);
  Describe(ReaderTopic::Listing, page);
  Describe(ReaderTopic::Prompt, ListingPrompt);
  player.Acknowledge();
  DrawBackdrop(style);
}

}  // namespace

CountedString<255> EnterHallOfFame(HallTable& table, Player& player, const Style& style,
                                   Clock& clock, const GameResult& result) {
  ClockSetIdle(clock);
  DrawBackdrop(style);
  Describe(ReaderTopic::Screen, "Hall of Fame");
  const int base = ModeBase(result.mode);
  HallSaveResult save{true, {}};
  CountedString<255> name;
  if (result.score <= ScoreOf(table.HallOfFame, base + PlacesPerMode)) {
    DrawShadowText(style, 10, 60, "Not enough points to enter");
    DrawShadowText(style, 10, 90, "the Hall of Fame.");
    Describe(ReaderTopic::Prompt, "Not enough points to enter the Hall of Fame.");
    player.Acknowledge();
  } else {
    DrawShadowText(style, 10, 60, "You entered the Hall of Fame!");
    DrawShadowText(style, 10, 90, "Enter your name:");
    Describe(ReaderTopic::Prompt, "You entered the Hall of Fame! Enter your name:");
    player.EnterName(10, 122, name);
    const uint32_t dateTime = PackedNow();
    // Ranked on the table as the file holds it when saved: other games may have saved since, and
    // their hundred better scores leave this one no place (101).
    save = SaveHallOfFame(table, [&](HallOfFameRecord& record) {
      const int place = MakeRoom(record, base, result.score);
      if (place <= PlacesPerMode) FillEntry(record, base + place, result, name.View(), dateTime);
    });
  }
  ListHallOfFame(table, player, style, result.mode);
  if (!save.saved) {
    SayHallOfFameUnsaved(style);
  } else if (!save.lockMissed.empty()) {
    SayHallOfFameSavedWithoutLock(style, save.lockMissed);
  }
  return name;
}

void ListHallOfFame(const HallTable& table, Player& player, const Style& style, int16_t mode) {
  const int base = ModeBase(mode);
  const int pageLines = GetMaxY() / 8 - 7;
  int lineCount = 0;
  DrawBackdrop(style);
  Describe(ReaderTopic::Screen, std::string("Hall of Fame: ") + ModeTable[mode].label);
  SetListingStyle();
  OutTextXY(0, 32, ListingHeader);
  std::string page = ListingHeader;  // what the reader is told of the page's lines
  for (int n = 1; n <= PlacesPerMode && ScoreOf(table.HallOfFame, base + n) > 0; ++n) {
    SetListingStyle();
    const std::string line = BuildHallLine(table.HallOfFame, n, base + n);
    OutTextXY(0, 40 + 8 * lineCount, line);
    page += '\n' + line;
    ++lineCount;
    if (lineCount == pageLines) {
      PromptForKey(player, style, page);  // later pages start at y 40, under an empty band
      lineCount = 0;
      page = ListingHeader;
    }
  }
  SetListingStyle();
  PromptForKey(player, style, page);
}
