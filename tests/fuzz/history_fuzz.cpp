// Fuzzes the player's history as --stats and the page read it: any text reads without a fault,
// every game read writes back as a line that reads as the same game, and the summary of what was
// read holds together.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "rules/history.h"
#include "rules/history_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const History history = ReadHistory(text);
  for (const HistoryEntry& entry : history.entries) {
    // Written once, a name has its tabs and control characters as spaces; from then on it stays.
    const std::string line = FormatHistoryLine(entry);
    HistoryEntry read;
    Require(ParseHistoryLine(std::string_view(line).substr(0, line.size() - 1), read),
            "a game read writes back as a line that reads");
    Require(FormatHistoryLine(read) == line, "and that line reads as the same game");
  }
  const int64_t today = size > 0 ? 20000 + data[0] : 20000;  // days around 2024-10
  const std::vector<HistorySummary> summaries = SummarizeHistory(history.entries, today);
  std::size_t games = 0;
  for (const HistorySummary& summary : summaries) {
    games += static_cast<std::size_t>(summary.games);
    Require(summary.games > 0 && summary.median <= summary.best, "a summary has games, median <= best");
    Require(summary.recent.size() == std::min<std::size_t>(summary.games, RecentScores),
            "the chart shows the last games");
    Require(summary.streak <= summary.longestStreak && summary.longestStreak <= summary.dailyGames,
            "a streak is no longer than the longest, which is no longer than the daily games");
  }
  Require(games == history.entries.size(), "every game read is in one summary");
  const std::string shown = FormatHistorySummaries(summaries, history.skipped);
  Require(!shown.empty(), "the summary is written out");
  return 0;
}
