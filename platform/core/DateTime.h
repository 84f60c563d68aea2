#pragma once
// Local dates and durations on one unit: signed 64-bit counts of 100 ns ticks. A date
// counts from 0001-01-01 00:00 local time on the proleptic Gregorian calendar, so the
// stored tick counts of the game read the same on every platform.

#include <compare>
#include <cstdint>
#include <optional>

namespace dw {

inline constexpr int64_t TicksPerMillisecond = 10'000;
inline constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
inline constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
inline constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
inline constexpr int64_t TicksPerDay = 24 * TicksPerHour;

struct TimeSpan {
    int64_t ticks = 0;

    /// Fractional amounts are rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }

    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    /// Components, each truncated toward zero and carrying the span's sign:
    /// Days is whole days, Hours 0..23, Minutes and Seconds 0..59, Milliseconds 0..999.
    int Days() const { return static_cast<int>(ticks / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a) { return {-a.ticks}; }
    TimeSpan& operator+=(TimeSpan o) {
        ticks += o.ticks;
        return *this;
    }
    TimeSpan& operator-=(TimeSpan o) {
        ticks -= o.ticks;
        return *this;
    }
};

struct DateTime {
    int64_t ticks = 0;

    /// 9999-12-31 23:59:59.9999999, the last moment the text forms can hold.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    static bool IsLeapYear(int year);
    /// 0 when the month is outside 1..12.
    static int DaysInMonth(int year, int month);
    /// Parts must name a real moment: year 1..9999, month 1..12, a day of that month,
    /// hour 0..23, minute and second 0..59. Other parts give nullopt.
    static std::optional<DateTime> TryFromParts(int year, int month, int day, int hour = 0,
                                                int minute = 0, int second = 0);
    /// Same as TryFromParts for parts known to be valid (literals, parts read back from a
    /// date); out-of-range parts carry over like a calendar would (month 13 is January
    /// of the next year, second 60 the next minute).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    /// Midnight at the start of this date's day.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan{ticks - Date().ticks}; }

    DateTime Add(TimeSpan span) const { return DateTime{ticks + span.ticks}; }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    friend constexpr auto operator<=>(DateTime, DateTime) = default;
    friend constexpr DateTime operator+(DateTime d, TimeSpan s) { return {d.ticks + s.ticks}; }
    friend constexpr DateTime operator-(DateTime d, TimeSpan s) { return {d.ticks - s.ticks}; }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return {a.ticks - b.ticks}; }
};

}  // namespace dw
