// What the player asked of the additions beside the game, for the game to look up, and the
// machine's services that only the additions use.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/reader_topic.h"

// --show-missed: after each game, how many of the board's words were found, and the missed ones.
bool MissedWordsWanted();

// --swipe: a button held down and slid over the board picks the cells it enters (the page on a
// touch screen gives it, unless asked not to). False without the option.
bool SwipeWanted();
// --type-words: typed letters build the word on the board. False without the option.
bool WordTypingWanted();

// Whether a key waits for the next read, without polling the machine: for a wait that polls the
// mouse already, so that each of its passes is one poll.
bool KeyWaitingBeside();

// --record=FILE: each game of the run is written there as it is played. False without the option.
bool RecordingWanted();
// Writes the run's recorded games to the --record file, replacing what it held the safe way.
// False with the reason when it could not be written.
bool WriteRecordedGames(std::string_view text, std::string& reason);

// --replay=FILE: the games of a recorded run are played back. False without the option.
bool ReplayWanted();
// The text of the --replay file; false with the reason when it cannot be read.
bool ReadReplayFile(std::string& text, std::string& reason);
// The --record or --replay file as the player named it, for messages.
std::string RecordFileName();
std::string ReplayFileName();

// For the message of a run whose search of the game directory for mask found nothing: which
// directories it looked in (the game directory, and the installed word lists' where they count
// there) and why it found nothing, as one clause ("the game directory /x cannot be read
// (Permission denied)").
std::string WhyNoFileWasFound(std::string_view mask);
// Where a name of the game directory is read from on the host (the installation's file where the
// game directory lacks it), for messages.
std::string FileReadHostPath(std::string_view name);

// What the screen shows now in the areas (corners included), as one number (a checksum of their
// pixels), and the screen's size and colours ("640 480 16"): a replay compares them with what the
// recorded game's screen showed.
struct ScreenArea {
  int x1, y1, x2, y2;
};
uint64_t ScreenChecksum(std::span<const ScreenArea> areas);
std::string ScreenGeometry();

// The game's countdown, for the bar of the time left that the window and the page show beside
// the picture: the address of its counter of ticks left and the value the counter holds while no
// game runs. Set once when the clock is installed.
void WatchGameClock(const std::atomic<int32_t>* ticksLeft, int32_t idleValue);
// The counter goes: its watch ends, if it is the one watched. Nothing outside a run.
void EndGameClockWatch(const std::atomic<int32_t>* ticksLeft);

// What the screen shows, said as text for a reader of the page (assistive technology), where the
// game draws it: each topic holds its latest text, in the game's code page; a new Screen clears
// the others. Nothing is drawn, and the window and the headless machine show nothing of it.
void Describe(ReaderTopic topic, std::string_view text);

// --daily: the run plays the board of the day, one game. False without the option.
bool DailyWanted();
// The present moment in seconds since 1970-01-01 00:00 UTC: the host's clock, or with --clock the
// set time taken as the host's local time, run on with the timer as the DOS clock runs on.
int64_t UtcNow();

// Appends a finished game's line to the history of the game directory (TALMERO.HIS), the safe way
// (history_file.h); a history made by it takes the access of the file accessOf of the game
// directory, when there is one. False with the reason when it could not be done.
bool AppendToHistory(std::string_view line, std::string_view accessOf, std::string& reason);
std::string HistoryPath();  // where the history lies on the host, for messages

// Writes a daily game's record into the game directory under the first name of nameOfCopy(1),
// nameOfCopy(2), ... that no file has yet, the safe way; written names the file. False with the
// reason when it could not be done.
bool WriteDailyRecord(const std::function<std::string(int copy)>& nameOfCopy,
                      std::string_view text, std::string& written, std::string& reason);
