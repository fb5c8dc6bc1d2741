// What the history says of a player, per language and mode: games played, the best and the
// median score, the best share of a board's words, the daily streak and the last scores; and the
// text that --stats prints of it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "rules/history.h"

constexpr int RecentScores = 30;  // the scores the chart shows

struct HistorySummary {
  std::string language;
  int16_t mode = 0;
  int games = 0;
  int32_t best = 0;
  // The middle score; of an even number of games the mean of the two middle ones, rounded down.
  int32_t median = 0;
  // The game that found the largest share of its board's words (total 0: no board had any).
  int32_t shareFound = 0;
  int32_t shareTotal = 0;
  // Days in a row with a daily game, up to today, or up to yesterday while today's is not played
  // yet (0: the streak is broken); the longest such run; and whether any daily game was played.
  int streak = 0;
  int longestStreak = 0;
  int dailyGames = 0;
  std::vector<int32_t> recent;  // the last RecentScores scores, oldest first
  friend bool operator==(const HistorySummary&, const HistorySummary&) = default;
};

// One summary per language and mode that the history holds, by language, then by mode. Games
// count in the order of their times (the order of the lines among equal times); today is the
// UTC day number of the present moment.
std::vector<HistorySummary> SummarizeHistory(const std::vector<HistoryEntry>& entries,
                                             int64_t today);

// A share in tenths of a percent, rounded: 38 of 212 gives 179 (17.9 %).
int ShareTenths(int32_t found, int32_t total);

// The scores as a small text chart: one column a game, oldest first, bars of '#' up to height
// rows, the highest score labelled at the top and 0 at the foot.
std::vector<std::string> ScoreChart(const std::vector<int32_t>& scores, int height);

// The text of --stats: what was read, then each summary.
std::string FormatHistorySummaries(const std::vector<HistorySummary>& summaries, int skipped);
