// Entering a game's score into its mode's Hall of Fame, and listing that mode's table page by page.
#include "halloffame/hall_entry.h"

#include <algorithm>
#include <string>

#include "halloffame/hall_line.h"
#include "halloffame/hall_table.h"
#include "halloffame/hall_unsaved.h"
#include "input/keys.h"
#include "input/text_entry.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "shared/clock.h"
#include "rules/counted_string.h"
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

int32_t& ScoreOf(int entry) {
  return HallOfFame.score[entry - 1];
}

// A moved string takes its length byte and its characters; the rest of the slot stays as it was.
void CopySlot(HallSlot& to, const HallSlot& from) {
  AssignSlot(to, SlotText(from));
}

void CopyEntry(int to, int from) {
  const int t = to - 1, f = from - 1;
  HallOfFame.score[t] = HallOfFame.score[f];
  CopySlot(HallOfFame.name[t], HallOfFame.name[f]);
  HallOfFame.dateTime[t] = HallOfFame.dateTime[f];
  CopySlot(HallOfFame.language[t], HallOfFame.language[f]);
  HallOfFame.words[t] = HallOfFame.words[f];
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
int MakeRoom(int base, int32_t score) {
  int p = PlacesPerMode + 1;
  while (p > 1 && ScoreOf(base + p - 1) < score) {
    if (p <= PlacesPerMode) CopyEntry(base + p, base + p - 1);
    --p;
  }
  return p;
}

void FillEntry(int entry, const GameResult& result, std::string_view name, uint32_t dateTime) {
  const int i = entry - 1;
  HallOfFame.score[i] = result.score;
  AssignSlot(HallOfFame.name[i], name);
  HallOfFame.dateTime[i] = dateTime;
  HallOfFame.words[i] = result.words;
  AssignSlot(HallOfFame.language[i], result.language.View());
}

void SetListingStyle() {
  SetColor(ListingColour);
  SetTextStyle(DefaultFont, HorizDir, 0);
}

void PromptForKey() {
  OutTextXY(0, GetMaxY() - 7, ListingPrompt);
  ReadKeyCode();
  DrawBackdrop();
}

}  // namespace

void EnterHallOfFame(const GameResult& result) {
  ClockSetIdle();
  DrawBackdrop();
  const int base = ModeBase(result.mode);
  bool saved = true;
  if (result.score <= ScoreOf(base + PlacesPerMode)) {
    DrawShadowText(10, 60, "Not enough points to enter");
    DrawShadowText(10, 90, "the Hall of Fame.");
    ReadKeyCode();
  } else {
    DrawShadowText(10, 60, "You entered the Hall of Fame!");
    DrawShadowText(10, 90, "Enter your name:");
    CountedString<255> name;
    TextEntry(10, 122, name);
    const uint32_t dateTime = PackedNow();
    const int place = MakeRoom(base, result.score);
    FillEntry(base + place, result, name.View(), dateTime);
    saved = SaveHallOfFame();
  }
  ListHallOfFame(result.mode);
  if (!saved) SayHallOfFameUnsaved();
}

void ListHallOfFame(int16_t mode) {
  const int base = ModeBase(mode);
  const int pageLines = GetMaxY() / 8 - 7;
  int lineCount = 0;
  DrawBackdrop();
  SetListingStyle();
  OutTextXY(0, 32, ListingHeader);
  for (int n = 1; n <= PlacesPerMode && ScoreOf(base + n) > 0; ++n) {
    SetListingStyle();
    OutTextXY(0, 40 + 8 * lineCount, BuildHallLine(n, base + n));
    ++lineCount;
    if (lineCount == pageLines) {
      PromptForKey();  // later pages start at y 40, under an empty band where the header was
      lineCount = 0;
    }
  }
  SetListingStyle();
  PromptForKey();
}
