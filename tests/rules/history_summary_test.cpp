// The history's summary per language and mode: its numbers against small histories worked out by
// hand, the daily streak around today, the text chart, and the text --stats prints.
#include "rules/history_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/calendar.h"

namespace {

// A game of the language and mode that ended on the day at the hour, with its score and words.
HistoryEntry Game(const std::string& language, int16_t mode, const std::string& day, int hour,
                  int32_t score, int32_t found = 0, int32_t total = 0, bool daily = false) {
  HistoryEntry entry;
  // Room for "T", two digits, a colon and the closing zero; hour 9 gives "T09:", and the time
  // becomes 2027-01-02T09:00:00Z. The padding matters, since times are compared as text.
  char time[8];
  std::snprintf(time, sizeof time, "T%02d:", hour);
  entry.time = day + time + "00:00Z";
  entry.language = language;
  entry.wordList = "TALTEST.LEX";
  entry.mode = mode;
  // An entry is either a daily game, known by its date, or a seeded one, known by seed and game
  // number; the fields of the other kind keep their defaults.
  if (daily) {
    entry.daily = day;
  } else {
    entry.seed = 7;
    entry.game = 1;
  }
  entry.score = score;
  entry.found = found;
  entry.total = total;
  return entry;
}

// Always English, mode 2 and noon, so daily games made here fall into one group; 1 word of 10 is a
// share of 10.0 %.
HistoryEntry Daily(const std::string& day, int32_t score = 100) {
  return Game("English", 2, day, 12, score, 1, 10, true);
}

// The date must be a real one, as the result of DayNumber is used without a check.
int64_t Day(const char* date) { return *DayNumber(date); }

}  // namespace

// The six games fall into three groups, ordered by language and then by mode, whatever the order
// of the entries: Deutsch 0, English 0 and English 2.
TEST(SummarizeHistory, GroupsByLanguageThenModeWithTheirNumbers) {
  const std::vector<HistoryEntry> entries = {
      Game("English", 2, "2027-01-02", 10, 500, 5, 50),
      Game("Deutsch", 0, "2027-01-02", 11, 70, 3, 6),
      Game("English", 0, "2027-01-02", 12, 30, 1, 4),
      Game("English", 2, "2027-01-02", 13, 900, 9, 100),
      Game("English", 2, "2027-01-02", 14, 100, 1, 0),  // a board without words: no share
      Game("English", 2, "2027-01-02", 15, 300, 6, 40),
  };
  const std::vector<HistorySummary> summaries = SummarizeHistory(entries, Day("2027-01-02"));
  ASSERT_EQ(summaries.size(), 3u);
  EXPECT_EQ(summaries[0].language, "Deutsch");
  EXPECT_EQ(summaries[1].language, "English");
  EXPECT_EQ(summaries[1].mode, 0);
  EXPECT_EQ(summaries[2].mode, 2);
  const HistorySummary& bago = summaries[2];
  EXPECT_EQ(bago.games, 4);
  EXPECT_EQ(bago.best, 900);
  EXPECT_EQ(bago.median, 400);  // of 100 300 500 900: (300 + 500) / 2
  EXPECT_EQ(bago.shareFound, 6);  // 6 of 40 is 15 %, more than 10 % of either other board
  EXPECT_EQ(bago.shareTotal, 40);
  // Oldest first and unsorted by score, unlike the values the median is taken from.
  EXPECT_EQ(bago.recent, (std::vector<int32_t>{500, 900, 100, 300}));
  EXPECT_EQ(summaries[0].median, 70);
  EXPECT_EQ(summaries[0].dailyGames, 0);
}

// With an even count the two middle scores are averaged and the half is cut off: 1 and 2 give 3 /
// 2 = 1, and 0 and 7 give 3. Unsorted input such as 9, 1, 5 shows that the scores are put in order
// first.
TEST(SummarizeHistory, MediansOfOddAndEvenCountsRoundDown) {
  const struct {
    std::vector<int32_t> scores;
    int32_t median;
  } cases[] = {{{5}, 5}, {{1, 2}, 1}, {{9, 1, 5}, 5}, {{4, 1, 3, 2}, 2}, {{0, 0, 7, 8}, 3}};
  for (const auto& c : cases) {
    std::vector<HistoryEntry> entries;
    for (int32_t score : c.scores) entries.push_back(Game("T", 1, "2027-01-02", 1, score));
    // Today can be any day here, as none of these games is a daily one and so no streak depends on
    // it.
    EXPECT_EQ(SummarizeHistory(entries, 0)[0].median, c.median) << c.scores.size() << " games";
  }
}

// 2 of 10, 4 of 20 and 3 of 15 are all 20 %. The largest board stands in the middle, so keeping
// simply the first or the last would fail.
TEST(SummarizeHistory, EqualSharesGoToTheLargerBoard) {
  const std::vector<HistoryEntry> entries = {Game("T", 1, "2027-01-02", 1, 1, 2, 10),
                                             Game("T", 1, "2027-01-02", 2, 1, 4, 20),
                                             Game("T", 1, "2027-01-02", 3, 1, 3, 15)};
  const HistorySummary summary = SummarizeHistory(entries, 0)[0];
  EXPECT_EQ(summary.shareFound, 4);
  EXPECT_EQ(summary.shareTotal, 20);
  // Tenths of a percent, rounded to the nearest: 38 of 212 is 17.92 %, so 179, and 2 of 3 is 66.67
  // %, so 667.
  EXPECT_EQ(ShareTenths(38, 212), 179);
  EXPECT_EQ(ShareTenths(1, 3), 333);
  EXPECT_EQ(ShareTenths(2, 3), 667);
}

// The first 20 games are dated 21 to 25 January and the next 20 fall on 1 to 19 January, so taking
// the last thirty entries as they stand would give the wrong scores.
TEST(SummarizeHistory, TheLastThirtyScoresInTheOrderOfTheirTimes) {
  std::vector<HistoryEntry> entries;
  for (int n = 0; n < 40; ++n) {
    // Written out of order: a history loaded from another machine comes after the page's own.
    const int day = n < 20 ? 21 + n % 5 : 1 + n % 19;
    // The zero before a one-digit day keeps the order of the texts equal to the order of the days.
    entries.push_back(Game("T", 1, "2027-01-" + std::string(day < 10 ? "0" : "") +
                                       std::to_string(day), n % 24, n));
  }
  const HistorySummary summary = SummarizeHistory(entries, 0)[0];
  ASSERT_EQ(summary.recent.size(), 30u);
  std::vector<HistoryEntry> sorted = entries;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const HistoryEntry& a, const HistoryEntry& b) { return a.time < b.time; });
  // Of 40 games the last 30 are wanted, so the ten oldest are passed over and recent[0] is
  // sorted[10].
  for (std::size_t n = 0; n < 30; ++n) EXPECT_EQ(summary.recent[n], sorted[10 + n].score) << n;
}

// The current streak must end today or yesterday, while the longest may lie anywhere. In the
// fourth row three days run across the new year, 2 January is missed and 3 January stands alone,
// so the streak is 1 and the longest 3.
TEST(SummarizeHistory, TheDailyStreakRunsUpToTodayOrYesterday) {
  const struct {
    std::vector<const char*> days;
    const char* today;
    int streak, longest;
  } cases[] = {
      {{"2027-01-01", "2027-01-02", "2027-01-03"}, "2027-01-03", 3, 3},
      {{"2027-01-01", "2027-01-02", "2027-01-03"}, "2027-01-04", 3, 3},  // today's still to play
      {{"2027-01-01", "2027-01-02", "2027-01-03"}, "2027-01-05", 0, 3},  // a day missed
      {{"2026-12-30", "2026-12-31", "2027-01-01", "2027-01-03"}, "2027-01-03", 1, 3},
      {{"2027-01-03", "2027-01-03", "2027-01-02"}, "2027-01-03", 2, 2},  // twice a day is one day
      {{"2027-02-28", "2027-03-01"}, "2027-03-01", 2, 2},
      {{"2027-01-05"}, "2027-01-03", 0, 1},  // a day still to come counts for no streak
  };
  for (const auto& c : cases) {
    // A seeded game of the same group, which must not count for the streak: in the row with 2 and
    // 3 January it would otherwise lengthen the run from 2 days to 3.
    std::vector<HistoryEntry> entries = {Game("English", 2, "2027-01-01", 9, 50)};
    for (const char* day : c.days) entries.push_back(Daily(day));
    const HistorySummary summary = SummarizeHistory(entries, Day(c.today))[0];
    EXPECT_EQ(summary.streak, c.streak) << c.today << " after " << c.days.size() << " days";
    EXPECT_EQ(summary.longestStreak, c.longest) << c.today;
    // Counts games and not days, so two games on the same day make two here but add one day to the
    // streak.
    EXPECT_EQ(summary.dailyGames, static_cast<int>(c.days.size()));
  }
}

// With 4 rows for a highest score of 100, 50 fills 2 rows and 70, at 2.8, fills 3. A score of 1
// still shows one mark, and only 0 leaves its column empty.
TEST(ScoreChart, BarsOfTheScoresUnderTheHighestOne) {
  EXPECT_EQ(ScoreChart({100, 0, 50, 1, 70}, 4), (std::vector<std::string>{
                                                     "100 |#",
                                                     "    |#   #",
                                                     "    |# # #",
                                                     "    |# ###",
                                                     "  0 +-----",
                                                 }));
  // Without scores the chart keeps its height and labels, but the axis has no dashes.
  EXPECT_EQ(ScoreChart({}, 2), (std::vector<std::string>{"0 |", "  |", "0 +"}));
}

// Pins the whole text, including the singular forms for one game and one damaged line. The Deutsch
// group shows what stands in place of a share, a streak and bars when there are none.
TEST(FormatHistorySummaries, IsTheTextOfStats) {
  // The two daily games give the median (300 + 120) / 2 = 210 and, with 2 January as today, a
  // streak of 2. In the chart of 5 rows, 120 of 300 fills 2.
  std::vector<HistoryEntry> entries = {Daily("2027-01-01", 300), Daily("2027-01-02", 120),
                                       Game("Deutsch", 0, "2027-01-02", 8, 0)};
  EXPECT_EQ(FormatHistorySummaries(SummarizeHistory(entries, Day("2027-01-02")), 1),
            "The history holds 3 games (1 damaged line left out).\n"
            "\n"
            "Deutsch, EasyVex: 1 game\n"
            "  best score 0, median 0\n"
            "  best share of a board's words: no board had words\n"
            "  daily games: none\n"
            "  the scores of the last 1 game, oldest first:\n"
            "    0 |\n"
            "      |\n"
            "      |\n"
            "      |\n"
            "      |\n"
            "    0 +-\n"
            "\n"
            "English, BagoVex: 2 games\n"
            "  best score 300, median 210\n"
            "  best share of a board's words: 10.0 % (1 of 10)\n"
            "  daily streak: 2 days (the longest 2 days, 2 daily games)\n"
            "  the scores of the last 2 games, oldest first:\n"
            "    300 |#\n"
            "        |#\n"
            "        |#\n"
            "        |##\n"
            "        |##\n"
            "      0 +--\n");
  // With no damaged lines the remark in brackets is left out.
  EXPECT_EQ(FormatHistorySummaries({}, 0), "The history holds 0 games.\n");
}
