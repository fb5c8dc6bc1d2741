// The lexicon files of the current directory and the menu in which the player picks a language.
#include "lexicon/language_menu.h"

#include <cstring>
#include <string>
#include <vector>

#include "input/grid_choice.h"
#include "lexicon/lexicon_failure.h"
#include "platform/additions.h"
#include "platform/dos.h"
#include "platform/graph.h"
#include "shared/reader_text.h"
#include "shared/style.h"

namespace {

constexpr char LexiconMask[] = "TAL*.LEX";
constexpr uint8_t CarriageReturn = 0x0D;
constexpr int HeadBytes = 20;

// The menu box and its rows: one row of 30 pixels for each language.
constexpr int MenuLeft = 0;
constexpr int MenuTop = 40;
constexpr int MenuRight = 200;
constexpr int RowHeight = 30;
constexpr int NameX = 10;
constexpr int FrameInset = 2;
constexpr uint16_t RowWidth = 191;
constexpr uint16_t MouseGridX = 5, MouseGridY = 60;
constexpr uint16_t KeyGridX = 5, KeyGridY = 59;
constexpr uint16_t KeyEraseRole = RoleInk;

int MenuBottom(int count) { return RowHeight * count + 70; }

// The language name of a lexicon file: the bytes from offset 1 up to the CR of the first line.
// False when the file can't be read or its first 20 bytes hold no such CR, with why.
bool ReadLanguageName(const std::string& fileName, CountedString<20>& name, std::string& why) {
  const auto unreadable = [] { return "cannot be read (" + FileFailureReason() + ")"; };
  DosFile file;
  FileOpen(file, fileName, FileAccess::ReadOnly);
  if (IOResult() != 0) {
    why = unreadable();
    return false;
  }
  uint8_t head[HeadBytes] = {};
  const uint32_t got = FileRead(file, head, HeadBytes);
  const bool readOk = IOResult() == 0;
  FileClose(file);
  IOResult();
  why = readOk ? "has no language name in its first line" : unreadable();
  if (!readOk || got < 2) return false;
  const void* lineEnd = std::memchr(head + 1, CarriageReturn, got - 1);
  if (lineEnd == nullptr) return false;
  name.Clear();
  for (const uint8_t* p = head + 1; p != lineEnd; ++p) name.Append(static_cast<char>(*p));
  return true;
}

// The entries of the search that are no readable lexicon files: what is wrong with the first.
struct Skipped {
  std::string first;  // "/games/TALX.LEX is a directory"
  int count = 0;
};

// Fills the tables from the directory search, in the order it returns the entries. Entries that
// are no readable lexicon files are left out, and so is every file after the fiftieth.
void ScanLexiconFiles(Languages& languages, Skipped& skipped) {
  int16_t n = 0;
  SearchRec rec;
  for (int16_t status = FindFirst(LexiconMask, faAnyFile, rec); status == 0 && n < MaxLexiconFiles;
       status = FindNext(rec)) {
    std::string why = "is a directory";
    CountedString<20> name;
    if ((rec.attr & (faDirectory | faVolumeID)) != 0 || !ReadLanguageName(rec.name, name, why)) {
      if (skipped.count++ == 0) skipped.first = FileReadHostPath(rec.name) + " " + why;
      continue;
    }
    ++n;
    languages.LanguageNames[n] = name;
    languages.LexiconFileNames[n].Assign(rec.name);
  }
  languages.LexiconCount = n;
}

void DrawLanguageMenu(const Languages& languages, const Style& style) {
  const int bottom = MenuBottom(languages.LexiconCount);
  SelectFill(style, RoleInk);
  Bar(MenuLeft, MenuTop, MenuRight, bottom);
  SelectColour(style, RoleMenuFrame);
  Rectangle(MenuLeft, MenuTop, MenuRight, bottom);
  Rectangle(MenuLeft + FrameInset, MenuTop + FrameInset, MenuRight - FrameInset,
            bottom - FrameInset);
  SelectColour(style, RoleLight);
  for (int i = 1; i <= languages.LexiconCount; ++i) {
    OutTextXY(NameX, RowHeight * i + 20, languages.LanguageNames[i].View());
  }
}

void DescribeLanguageMenu(const Languages& languages) {
  std::vector<std::string> names;
  for (int i = 1; i <= languages.LexiconCount; ++i)
    names.emplace_back(languages.LanguageNames[i].View());
  DescribeMenu("Choose a language", names);
}

std::string LanguageRowText(const void* languages, uint16_t, uint16_t row) {
  const auto& menu = *static_cast<const Languages*>(languages);
  return MenuRowText(menu.LanguageNames[row + 1].View(), row, menu.LexiconCount);
}

// The picked row, 0-based; the keyboard cursor starts on the first language.
uint16_t PickLanguageRow(const Languages& languages, Player& player) {
  const PickGrid grid = {.originX = MouseGridX, .originY = MouseGridY,
                         .keyOriginX = KeyGridX, .keyOriginY = KeyGridY,
                         .lastColumn = 0,
                         .lastRow = static_cast<uint16_t>(languages.LexiconCount - 1),
                         .cellWidth = RowWidth, .cellHeight = RowHeight,
                         .eraseRole = KeyEraseRole,
                         .names = {LanguageRowText, &languages}};
  return player.PickInMenu(grid).row;
}

// Beside the text screen's line, which stays as it stands, standard error says where the game
// looked and what it found there.
[[noreturn]] void EndRunWithoutLexicon(Clock& clock, const Skipped& skipped) {
  std::string why = skipped.count == 0 ? WhyNoFileWasFound(LexiconMask) : skipped.first;
  if (skipped.count > 1) {
    why += ", nor can " + std::to_string(skipped.count - 1) + " more \"" + LexiconMask +
           "\" entr" + (skipped.count > 2 ? "ies" : "y") + " be used";
  }
  EndRunForLexicon(clock,
                   std::string("No \"") + LexiconMask +
                       "\" word list was found in the current directory: the game needs at least "
                       "one to play.",
                   "talmero: no word list: " + why);
}

}  // namespace

int16_t SelectLanguage(Languages& languages, Player& player, const Style& style, Clock& clock) {
  DrawBackdrop(style);
  Skipped skipped;
  ScanLexiconFiles(languages, skipped);
  if (languages.LexiconCount == 0) EndRunWithoutLexicon(clock, skipped);
  DrawLanguageMenu(languages, style);
  DescribeLanguageMenu(languages);
  const auto chosen = static_cast<int16_t>(PickLanguageRow(languages, player) + 1);
  languages.CurrentLanguage.Assign(languages.LanguageNames[chosen].View());
  return chosen;
}
