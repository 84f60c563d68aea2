#pragma once
// The one date-time text form of the stored settings, "MM/dd/yyyy HH:mm:ss" (24-hour,
// two-digit fields, four-digit year), used by "DailyGameDate", "LastCheckDate" and
// "newTime". Every writer and reader goes through this pair.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace dw {

/// Whole seconds; the fraction of a second is dropped.
std::string FormatDateText(DateTime moment);
/// Accepts exactly the form above naming a real moment (year 0001..9999, Feb 29 only in
/// leap years); anything else, including blanks around it, gives nullopt.
std::optional<DateTime> ParseDateText(std::string_view text);

}  // namespace dw
