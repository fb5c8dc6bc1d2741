// The history summed up per language and mode, and written out as --stats prints it.
#include "rules/history_summary.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "rules/calendar.h"

namespace {

// Condenses the history into one summary per language and mode and lays the summaries out as text.
// SummarizeHistory puts the games in order of time, groups them, and collects scores, shares and
// daily dates in one pass over each group; the median and the streaks follow from what was
// collected. FormatHistorySummaries only reads the finished summaries, and draws each one's recent
// scores with ScoreChart.
constexpr int ChartRows = 5;

using GroupKey = std::pair<std::string, int16_t>;

// Takes a copy, because sorting must not disturb the caller's scores, whose order in time is still
// needed. There must be at least one score. For 10, 20, 25 and 40 the middle pair gives 45 / 2 =
// 22.
int32_t MedianOf(std::vector<int32_t> scores) {
  std::sort(scores.begin(), scores.end());
  const std::size_t half = scores.size() / 2;
  if (scores.size() % 2 == 1) return scores[half];
  return static_cast<int32_t>((int64_t{scores[half - 1]} + scores[half]) / 2);
}

// found / total against the best so far, exactly: the larger share, and of equal shares the
// larger board.
bool BetterShare(int32_t found, int32_t total, const HistorySummary& best) {
  if (total <= 0) return false;
  if (best.shareTotal <= 0) return true;
  // Compares by cross-multiplying, without rounding: 3 of 10 against 2 of 7 is 3 * 7 = 21 against
  // 2 * 10 = 20, so 3 of 10 wins. 64 bits hold the products of two 32-bit counts.
  const int64_t mine = int64_t{found} * best.shareTotal, theirs = int64_t{best.shareFound} * total;
  return mine > theirs || (mine == theirs && total > best.shareTotal);
}

void CountStreaks(const std::set<int64_t>& days, int64_t today, HistorySummary& summary) {
  int run = 0;
  int64_t previous = 0;
  // The set is sorted and holds a day once, however many daily games it had. Days 5, 6, 8, 9, 10
  // give runs of 1, 2, 1, 2, 3, so the longest is 3.
  for (int64_t day : days) {
    // The test of run keeps the starting 0 in previous from counting as a day played.
    run = run > 0 && day == previous + 1 ? run + 1 : 1;
    summary.longestStreak = std::max(summary.longestStreak, run);
    previous = day;
  }
  // Starts from yesterday when today has no game yet. With the days above and today 11, it counts
  // 10, 9 and 8 and stops at 7.
  int64_t day = days.count(today) ? today : today - 1;
  while (days.count(day)) {
    ++summary.streak;
    --day;
  }
}

std::string Plural(long long count, const std::string& word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::string ShareText(const HistorySummary& summary) {
  const int tenths = ShareTenths(summary.shareFound, summary.shareTotal);
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " % (" +
         std::to_string(summary.shareFound) + " of " + std::to_string(summary.shareTotal) + ")";
}

}  // namespace

std::vector<HistorySummary> SummarizeHistory(const std::vector<HistoryEntry>& entries,
                                             int64_t today) {
  std::vector<const HistoryEntry*> ordered;
  ordered.reserve(entries.size());
  for (const HistoryEntry& entry : entries) ordered.push_back(&entry);
  // Times of the form YYYY-MM-DDTHH:MM:SSZ sort as text in the order of time, and the stable sort
  // keeps equal times in the order of the lines.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const HistoryEntry* a, const HistoryEntry* b) { return a->time < b->time; });

  // The map's key order is also the order of the summaries. A group exists only once it has a
  // game, so front() and MedianOf below have something to work on.
  std::map<GroupKey, std::vector<const HistoryEntry*>> groups;
  for (const HistoryEntry* entry : ordered) groups[{entry->language, entry->mode}].push_back(entry);

  std::vector<HistorySummary> summaries;
  for (const auto& [key, games] : groups) {
    HistorySummary summary;
    summary.language = key.first;
    summary.mode = key.second;
    summary.games = static_cast<int>(games.size());
    summary.best = games.front()->score;
    std::vector<int32_t> scores;
    std::set<int64_t> days;
    for (const HistoryEntry* game : games) {
      scores.push_back(game->score);
      summary.best = std::max(summary.best, game->score);
      if (BetterShare(game->found, game->total, summary)) {
        summary.shareFound = game->found;
        summary.shareTotal = game->total;
      }
      if (!game->daily.empty()) {
        ++summary.dailyGames;
        // Dereferenced without a test: a daily date must be one that DayNumber accepts, as
        // ParseHistoryLine makes sure for the lines it reads.
        days.insert(*DayNumber(game->daily));
      }
    }
    CountStreaks(days, today, summary);
    summary.median = MedianOf(scores);
    // Of 45 scores the first 15 are passed over; with 30 or fewer all are kept.
    const std::size_t first = scores.size() > RecentScores ? scores.size() - RecentScores : 0;
    summary.recent.assign(scores.begin() + static_cast<std::ptrdiff_t>(first), scores.end());
    summaries.push_back(std::move(summary));
  }
  return summaries;
}

int ShareTenths(int32_t found, int32_t total) {
  if (total <= 0) return 0;
  // Adding half the total rounds to the nearest tenth: 2 of 3 is (2000 + 1) / 3 = 667, or 66.7 %.
  // The product is taken in 64 bits, as found * 1000 can exceed 32.
  return static_cast<int>((int64_t{found} * 1000 + total / 2) / total);
}

std::vector<std::string> ScoreChart(const std::vector<int32_t>& scores, int height) {
  int32_t highest = 0;
  for (int32_t score : scores) highest = std::max(highest, score);
  const std::string top = std::to_string(highest);
  const std::size_t label = top.size();
  std::vector<std::string> lines;
  // Rows are built from the top down, and only the top one carries the number; the others are
  // padded to its width.
  for (int row = height; row >= 1; --row) {
    std::string line = (row == height ? top : std::string(label, ' ')) + " |";
    for (int32_t score : scores) {
      // A bar's height in rows, rounded up: every score above 0 shows.
      const int64_t bar = score <= 0 ? 0 : (int64_t{score} * height + highest - 1) / highest;
      // With scores 3 and 10 and five rows, the 3 gets (15 + 9) / 10 = 2 rows. When no score is
      // above 0, every bar is 0 and nothing is divided by highest, which is then 0.
      line += bar >= row ? '#' : ' ';
    }
    while (line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  // One space less than the label's width puts the 0 under the label's last digit and the '+'
  // under the bars' '|'.
  lines.push_back(std::string(label - 1, ' ') + "0 +" + std::string(scores.size(), '-'));
  return lines;
}

std::string FormatHistorySummaries(const std::vector<HistorySummary>& summaries, int skipped) {
  int games = 0;
  for (const HistorySummary& summary : summaries) games += summary.games;
  std::string text = "The history holds " + Plural(games, "game");
  if (skipped > 0) text += " (" + Plural(skipped, "damaged line") + " left out)";
  text += ".\n";
  for (const HistorySummary& s : summaries) {
    text += "\n" + s.language + ", " + ModeTable[s.mode].label + ": " + Plural(s.games, "game") +
            "\n";
    text += "  best score " + std::to_string(s.best) + ", median " + std::to_string(s.median) +
            "\n";
    // With a total of 0 there is no share to show, so the text says so instead of 0.0 %.
    text += "  best share of a board's words: " +
            (s.shareTotal > 0 ? ShareText(s) : std::string("no board had words")) + "\n";
    if (s.dailyGames == 0) {
      text += "  daily games: none\n";
    } else {
      text += "  daily streak: " + Plural(s.streak, "day") + " (the longest " +
              Plural(s.longestStreak, "day") + ", " + Plural(s.dailyGames, "daily game") + ")\n";
    }
    text += "  the scores of the last " + Plural(static_cast<long long>(s.recent.size()), "game") +
            ", oldest first:\n";
    for (const std::string& line : ScoreChart(s.recent, ChartRows)) text += "    " + line + "\n";
  }
  return text;
}
