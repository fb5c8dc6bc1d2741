// Showing a submitted word's verdict: the messages, the board and the score after an accepted
// word, and the word stack.
#pragma once

#include "input/player.h"
#include "platform/additions.h"
#include "rules/rules.h"
#include "shared/style.h"

// The message area, the board, the score and the word stack after the rules judged word (the
// word as submitted) and left game as it stands now.
void ShowVerdict(const Style& style, const GameState& game, const WordRecord& word,
                 const Submission& submission);
// --type-words: typed letters that no path on the board spells, shown in the message area over
// what it showed, which hiding puts back.
RefusalSign NoPathSign(const Style& style);
// Where the verdicts' message lines and the score are shown.
ScreenArea MessageArea();
ScreenArea ScoreArea();
