// The lexicon files of the current directory and the menu in which the player picks a language.
#pragma once
#include <cstdint>

#include "rules/counted_string.h"

constexpr int MaxLexiconFiles = 50;

// Tables indexed 1..MaxLexiconFiles; entry 0 is not used.
extern CountedString<20> LanguageNames[MaxLexiconFiles + 1];
extern CountedString<255> LexiconFileNames[MaxLexiconFiles + 1];  // kept whole (host names)
extern int16_t LexiconCount;
extern CountedString<255> CurrentLanguage;

// Returns the index (1..LexiconCount) of the chosen file.
int16_t SelectLanguage();
