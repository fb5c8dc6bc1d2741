// Dates and day numbers: the civil calendar's days counted from 1970-01-01, by eras of 400 years.
#include "rules/calendar.h"

#include <charconv>
#include <cstdio>

namespace {

constexpr int64_t SecondsPerDay = 86400;

// Division in C++ rounds toward zero, so one is taken off when there is a remainder and the signs
// differ: second -1 over 86400 gives day -1, not 0. Dates before 1970 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the very end of a counted year.
  y -= m <= 2;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0 and 1 April gives (153 * 1 + 2) / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; 719468 is the day count from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day) {
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // The leap days are taken out before dividing by 365, or the last day of a leap year would fall
  // into the next: day 1460 becomes 1459 and stays in year 3.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2);
}

int DaysInMonth(int64_t year, int64_t month) {
  return static_cast<int>(DaysFromCivil(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1, 1) -
                          DaysFromCivil(year, month, 1));
}

namespace {

std::string Padded(int64_t value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

bool Digits(std::string_view text, int& value) {
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes a leading minus sign, so the characters are checked as well.
  return problem == std::errc() && end == text.data() + text.size() &&
         text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<int64_t> DayNumber(std::string_view date) {
  int y = 0, m = 0, d = 0;
  // The length is tested first, which keeps the indexing and the substr calls inside the text.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !Digits(date.substr(0, 4), y) ||
      !Digits(date.substr(5, 2), m) || !Digits(date.substr(8, 2), d)) {
    return std::nullopt;
  }
  // The month's range is checked before DaysInMonth is asked about it.
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return DaysFromCivil(y, m, d);
}

std::string DateOfDay(int64_t day) {
  int64_t y = 0, m = 0, d = 0;
  CivilFromDays(day, y, m, d);
  return Padded(y, 4) + "-" + Padded(m, 2) + "-" + Padded(d, 2);
}

int64_t DayOfSecond(int64_t second) { return FloorDiv(second, SecondsPerDay); }

int64_t SecondsToNextDay(int64_t second) {
  // At midnight exactly this is a whole day, 86400, and not 0.
  return (DayOfSecond(second) + 1) * SecondsPerDay - second;
}

std::string UtcTimeText(int64_t second) {
  // From 0 to 86399 for moments before 1970 too: second -1 is 86399 into day -1, 23:59:59.
  const int64_t inDay = second - DayOfSecond(second) * SecondsPerDay;
  char clock[16];
  std::snprintf(clock, sizeof clock, "T%02d:%02d:%02dZ", static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60));
  return DateOfDay(DayOfSecond(second)) + clock;
}
