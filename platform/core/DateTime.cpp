/*
 * Converts between calendar parts and tick counts. Building a date carries months into years,
 * turns the civil date into a day number and adds the time of day. Reading a part splits the ticks
 * into a day number and a remainder, and runs the day number back through the calendar formula
 * when year, month or day is wanted. The split rounds down, so ticks before the epoch still fall
 * in the right day.
 */
#include "platform/core/DateTime.h"

#include <cmath>

namespace dw {
namespace {

int64_t RoundToTicks(double amount, int64_t ticksPerUnit) {
    return std::llround(amount * static_cast<double>(ticksPerUnit));
}

// Rounds down where C++ division rounds toward zero: for -1 and 12 the division gives 0, and the
// remainder with differing signs takes off 1, so the result is -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 0001-01-01 to the given civil date (H. Hinnant's days_from_civil, shifted to
// that epoch). Works for any year, so arithmetic past the text range stays well-defined.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // The computed year starts in March, so January and February belong to the year before and a
    // leap day is the last day of its year.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719162 days lie between 0001-01-01 and 1970-01-01; the formula counts from 1970.
    return era * 146097 + doe - 719468 + 719162;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t days) {
    const int64_t z = days - 719162 + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days passed so far before dividing by 365. Day 1460, the leap day that
    // ends the fourth year, becomes 1459 and so stays in year 3, counted from 0.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

int64_t DayNumber(int64_t ticks) {
    return FloorDiv(ticks, TicksPerDay);
}
int64_t TicksIntoDay(int64_t ticks) {
    return ticks - DayNumber(ticks) * TicksPerDay;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double s) {
    return {RoundToTicks(s, TicksPerSecond)};
}
TimeSpan TimeSpan::FromMinutes(double m) {
    return {RoundToTicks(m, TicksPerMinute)};
}
TimeSpan TimeSpan::FromHours(double h) {
    return {RoundToTicks(h, TicksPerHour)};
}
TimeSpan TimeSpan::FromDays(double d) {
    return {RoundToTicks(d, TicksPerDay)};
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::TryFromParts(int year, int month, int day, int hour, int minute,
                                               int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return FromParts(year, month, day, hour, minute, second);
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    // Carry months into years first so the civil formula sees 1..12.
    const int64_t m0 = static_cast<int64_t>(month) - 1;
    // Month 0 gives m0 = -1, which floors to one year back and leaves m = 12, December of the year
    // before.
    const int64_t y = year + FloorDiv(m0, 12);
    const int64_t m = m0 - FloorDiv(m0, 12) * 12 + 1;
    // The day is an offset from the first of the month, so day 32 of January lands on 1 February.
    const int64_t days = DaysFromCivil(y, m, 1) + (day - 1);
    return DateTime{days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                    second * TicksPerSecond};
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromDays(DayNumber(ticks)).year);
}
int DateTime::Month() const {
    return CivilFromDays(DayNumber(ticks)).month;
}
int DateTime::Day() const {
    return CivilFromDays(DayNumber(ticks)).day;
}
int DateTime::Hour() const {
    return static_cast<int>(TicksIntoDay(ticks) / TicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(TicksIntoDay(ticks) / TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksIntoDay(ticks) / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TicksIntoDay(ticks) / TicksPerMillisecond % 1000);
}
DateTime DateTime::Date() const {
    return DateTime{DayNumber(ticks) * TicksPerDay};
}

}  // namespace dw
