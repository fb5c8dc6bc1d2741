// Dates and day numbers: known days, the ends of months and leap years, and dates that are none.
#include "rules/calendar.h"

#include <gtest/gtest.h>

// Each row is checked in both directions. Day 0 is 1970-01-01 and earlier days are negative; 2100
// has no 29 February, which the row for its 1 March would reveal.
TEST(Calendar, NumbersKnownDays) {
  const struct {
    const char* date;
    int64_t day;
  } cases[] = {
      {"1970-01-01", 0},     {"1969-12-31", -1},    {"2000-02-29", 11016},
      {"2027-01-02", 20820}, {"2100-03-01", 47541}, {"0001-01-01", -719162},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumber(c.date), c.day) << c.date;
    EXPECT_EQ(DateOfDay(c.day), c.date);
  }
}

// Both the calendar and the form count: month, day and leap year must exist, and the text must be
// exactly YYYY-MM-DD with its leading zeros. Year 0 is refused, while year 1 is accepted above.
TEST(Calendar, RefusesWhatIsNoDate) {
  for (const char* text :
       {"2027-02-29", "2100-02-29", "2027-13-01", "2027-00-10", "2027-04-31", "2027-1-02",
        "2027/01/02", "20270102", "2027-01-02T", "+027-01-02", "0000-01-01", ""}) {
    EXPECT_FALSE(DayNumber(text).has_value()) << text;
  }
  EXPECT_TRUE(DayNumber("2024-02-29").has_value());
}

TEST(Calendar, EveryDayOfFourCenturiesComesBackAsItself) {
  // 400 years are one full cycle of the leap year rule, and the start lies before day 0, so
  // negative numbers are covered too.
  for (int64_t day = DayNumber("1900-01-01").value(); day < DayNumber("2300-01-01").value();
       ++day) {
    ASSERT_EQ(DayNumber(DateOfDay(day)), day);
  }
}

TEST(Calendar, TheDayOfASecondIsItsUtcDay) {
  EXPECT_EQ(DayOfSecond(0), 0);
  EXPECT_EQ(DayOfSecond(86399), 0);
  EXPECT_EQ(DayOfSecond(86400), 1);
  // The second before 1970 belongs to day -1; a division that cuts towards zero would give 0.
  EXPECT_EQ(DayOfSecond(-1), -1);
  EXPECT_EQ(SecondsToNextDay(86399), 1);
  // At midnight itself a whole day is left, never 0.
  EXPECT_EQ(SecondsToNextDay(86400), 86400);
}

TEST(UtcTimeText, WritesTheMomentInUtc) {
  EXPECT_EQ(UtcTimeText(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(UtcTimeText(1798207508), "2026-12-25T14:05:08Z");
  EXPECT_EQ(UtcTimeText(1798243199), "2026-12-25T23:59:59Z");
}
