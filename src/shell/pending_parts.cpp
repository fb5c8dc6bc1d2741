// Weak stand-ins that let the program link while its areas are being written; each real
// definition replaces its stand-in. This file goes once every area is in.
#include "game/board.h"
#include "game/modes.h"
#include "game/scoring.h"
#include "game/selection.h"
#include "halloffame/hall_entry.h"
#include "halloffame/hall_table.h"
#include "input/keys.h"
#include "input/mouse.h"
#include "input/text_entry.h"
#include "lexicon/language_menu.h"
#include "lexicon/lexicon_store.h"
#include "shell/clock.h"
#include "shell/fallbacks.h"
#include "shell/program.h"
#include "shell/style.h"

// Gives the game's globals and functions definitions with weak linkage, which the linker uses only
// where no strong definition of the same symbol is linked in. The choice is made symbol by symbol,
// so one program can mix the two kinds. No function here calls another of them, and variables
// without an initialiser start at zero because they have static storage. Functions are matched by
// parameter types as well as name, so a signature changed on one side only stops the replacement.
#define WEAK __attribute__((weak))

WEAK int16_t ColourScheme;
// A const at namespace scope is local to its file unless declared extern first; the header's
// extern declaration gives the linker a symbol to replace.
WEAK const uint8_t FillPatternTable[48] = {};
WEAK const uint8_t ColourTable[48] = {};
WEAK const char TitleLine[] = "Talmero V1.0";
WEAK void SelectFill(int) {}
WEAK void SelectColour(int) {}
WEAK void DrawBackdrop() {}
WEAK void DrawShadowText(int16_t, int16_t, std::string_view) {}
WEAK std::atomic<int32_t> TickCounter;
WEAK std::atomic<bool> TimeUp;
WEAK InterruptHandler PreviousTimerHandler;
WEAK void ClockTick() {}
WEAK void ClockInstall() {}
WEAK void ClockRemove() {}
WEAK void ClockStart(int32_t) {}
WEAK void ClockAdd(int32_t) {}
// Stays 0 whatever ClockStart or ClockAdd is given, since here those two leave TickCounter alone.
WEAK int32_t ClockRead() { return 0; }
WEAK void ClockSetIdle() {}
WEAK int16_t RegisterVesa16() { return 0; }
// Differs from 1, the mode the strong routine returns when the video call succeeds.
WEAK int16_t DetectVesa16() { return -11; }
// The strong search also returns an empty string when it finds no directory.
WEAK std::string FindDriverDirectory(uint8_t) { return {}; }
WEAK void TalmeroMain() {}
WEAK void StartUp() {}
WEAK void ShutDown() {}

WEAK GridPickRecord GridPick;
WEAK KeyCode ReadKeyCode() { return 13; }
// Sets only key, to the same code ReadKeyCode returns; the other reference arguments keep the
// caller's values.
WEAK void KeyPick(uint16_t&, uint16_t&, int16_t&, KeyCode& key, uint16_t, uint16_t, uint16_t,
                  uint16_t, uint16_t, uint16_t, uint16_t) { key = 13; }
WEAK bool MousePresent;
WEAK int16_t MouseX;
WEAK int16_t MouseY;
WEAK int16_t MouseButtons;
WEAK int16_t PreviousButtons;
WEAK const uint8_t PointerBitmap[16][16] = {};
WEAK uint8_t SaveUnder[16][16];
WEAK void ResetMouse() {}
WEAK void DrawPointer() {}
WEAK void ErasePointer() {}
WEAK void MouseWait() {}
WEAK void MousePick(uint16_t&, uint16_t&, int16_t&, uint16_t, uint16_t, uint16_t, uint16_t,
                    uint16_t, uint16_t) {}
// Clear sets the length to 0, so View() is empty although the old characters stay in the buffer.
WEAK void TextEntry(int16_t, int16_t, CountedString<255>& text) { text.Clear(); }

WEAK CountedString<20> LanguageNames[MaxLexiconFiles + 1];
WEAK CountedString<255> LexiconFileNames[MaxLexiconFiles + 1];
WEAK int16_t LexiconCount;
WEAK CountedString<255> CurrentLanguage;
// TalmeroMain in program.cpp passes this number straight to LoadLexicon.
WEAK int16_t SelectLanguage() { return 1; }
WEAK LexiconBlock LexiconStore[LexiconBlockSlots + 1];
WEAK uint16_t AlphabetStart;
WEAK uint16_t AlphabetLength;
WEAK void ClearLexiconStore() {}
WEAK void LoadLexicon(int16_t) {}
WEAK void AdvancePosition(uint16_t&, uint16_t&) {}
WEAK bool IsWord(const CountedString<255>&) { return false; }
WEAK void ReleaseLexiconStore() {}

WEAK const ModeRow ModeTable[3] = {};
WEAK int16_t GameMode;
WEAK int16_t BoardColumns;
WEAK int16_t BoardRows;
WEAK int32_t StartTicks;
WEAK int32_t StartBonus;
WEAK void PlayLoop() {}
WEAK uint8_t BoardLetters[11][11];
WEAK uint8_t BoardTints[11][11];
WEAK void FillBoard() {}
WEAK void DrawCell(int16_t, int16_t) {}
WEAK void DrawBoardTiles() {}
WEAK void DrawBoardLetters() {}
WEAK WordRecord CurrentWord;
WEAK uint8_t LetterCount;
WEAK uint8_t SelectionPathColumn[12];
WEAK uint8_t SelectionPathRow[12];
WEAK bool CellUsed[6][8];
WEAK int16_t StackRows;
WEAK void DrawStackBox(int16_t, int16_t) {}
WEAK void DrawStackLetter(int16_t, int16_t, uint8_t, uint8_t) {}
WEAK void DrawWordStackPanel() {}
WEAK bool IsAdmissible(int16_t, int16_t) { return true; }
WEAK void StartSelection() {}
WEAK void SelectionLoop() {}
WEAK WordRecord FoundWordList[FoundWordRoom + 1];
WEAK int16_t FoundWordCount;
WEAK int32_t Bonus;
WEAK int32_t TotalScore;
WEAK void SubmitWord() {}
WEAK int32_t DecayedBonus(int32_t bonus) { return bonus; }
WEAK void DecayBonus() {}
WEAK void ScrollWordStack() {}

WEAK const char HallFile[] = "TALMERO.HSC";
WEAK HallOfFameRecord HallOfFame;
WEAK void LoadHallOfFame() {}
WEAK void SaveHallOfFame() {}
// Index 12 is in range, but the entries are null pointers and must not be read as text.
WEAK const char* const MonthNames[13] = {};
WEAK void EnterHallOfFame() {}
WEAK void ListHallOfFame() {}
