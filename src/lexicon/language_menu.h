// The lexicon files of the current directory and the menu in which the player picks a language.
#pragma once
#include <cstdint>

#include "input/player.h"
#include "rules/counted_string.h"
#include "shared/clock.h"
#include "shared/style.h"

constexpr int MaxLexiconFiles = 50;

// The menu's tables, indexed 1..MaxLexiconFiles (entry 0 is not used), and the language chosen.
struct Languages {
  CountedString<20> LanguageNames[MaxLexiconFiles + 1];
  CountedString<255> LexiconFileNames[MaxLexiconFiles + 1];  // kept whole (host names)
  int16_t LexiconCount = 0;
  CountedString<255> CurrentLanguage;
};

// Returns the index (1..LexiconCount) of the chosen file. No file ends the run.
int16_t SelectLanguage(Languages& languages, Player& player, const Style& style, Clock& clock);
