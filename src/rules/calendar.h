// Days of the calendar as numbers, for the day's boards: a date YYYY-MM-DD of the proleptic
// Gregorian calendar and its day number, day 0 being 1970-01-01.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The day number of a year, month (1 to 12) and day (1 to 31), and back.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day);
void CivilFromDays(int64_t days, int64_t& year, int64_t& month, int64_t& day);
int DaysInMonth(int64_t year, int64_t month);
// The day number of a date written YYYY-MM-DD (years 1 to 9999); nullopt for anything else, such
// as 2027-02-30.
std::optional<int64_t> DayNumber(std::string_view date);
// The date of a day number, YYYY-MM-DD.
std::string DateOfDay(int64_t day);
// The day number of a moment given in seconds since 1970-01-01 00:00 UTC, and the seconds from
// it to the start of the next day.
int64_t DayOfSecond(int64_t second);
int64_t SecondsToNextDay(int64_t second);
// The moment as YYYY-MM-DDTHH:MM:SSZ, as the history and the score server write times.
std::string UtcTimeText(int64_t second);
