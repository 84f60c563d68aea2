/*
 * Writes a moment as fixed-width text and reads it back. Reading checks length and separators
 * first, then the digits field by field, and leaves the calendar check to DateTime::TryFromParts.
 */
#include "state/DateText.h"

#include <fmt/format.h>

namespace dw {
namespace {

// The digits of text[at, at + count), or -1 if one of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    // Does no bounds check, so the caller makes sure that the text reaches at + count. A sign or
    // blank is no digit: "+7" gives -1.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string FormatDateText(DateTime moment) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", moment.Month(), moment.Day(),
                       moment.Year(), moment.Hour(), moment.Minute(), moment.Second());
}

std::optional<DateTime> ParseDateText(std::string_view text) {
    // MM/dd/yyyy HH:mm:ss
    // 0123456789012345678
    if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int month = Digits(text, 0, 2);
    const int day = Digits(text, 3, 2);
    const int year = Digits(text, 6, 4);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // Only a non-digit makes a field negative; a month of 00 passes here and is left to
    // TryFromParts.
    if (month < 0 || day < 0 || year < 0 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    return DateTime::TryFromParts(year, month, day, hour, minute, second);
}

}  // namespace dw
