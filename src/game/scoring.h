// Judging a submitted word: the messages, the score box, and the word stack after an accepted word.
#pragma once

#include "rules/rules.h"

// Submits the word being built: the rules judge it against the lexicon and the clock, then the
// message area, the board, the score and the word stack show what happened.
void SubmitWord(GameState& game);
