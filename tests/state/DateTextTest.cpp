/*
 * Pins down the date text that the game state stores: month/day/year and a 24-hour time, each
 * field zero-padded to a fixed width. Formatting is checked against literal text, parsing against
 * ticks, and a long list of near misses shows that the parser accepts no looser form.
 */
#include "state/DateText.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(DateText, FormatsTheFixedForm) {
    EXPECT_EQ(FormatDateText(DateTime::FromParts(2021, 7, 4, 9, 5, 3)), "07/04/2021 09:05:03");
    EXPECT_EQ(FormatDateText(DateTime::FromParts(2026, 12, 23, 23, 59, 59)), "12/23/2026 23:59:59");
    EXPECT_EQ(FormatDateText(DateTime::FromParts(1, 1, 1)), "01/01/0001 00:00:00");
    // Fractions of a second are dropped, not rounded up.
    EXPECT_EQ(FormatDateText(DateTime::FromParts(2024, 2, 29, 12, 0, 0).AddSeconds(0.9)),
              "02/29/2024 12:00:00");
}

// The dates have whole seconds, since formatting drops fractions and the ticks would otherwise
// differ.
TEST(DateText, ParsesWhatItFormats) {
    for (DateTime t : {DateTime::FromParts(2000, 1, 1), DateTime::FromParts(2024, 2, 29, 8, 0, 1),
                       DateTime::FromParts(9999, 12, 31, 23, 59, 59)}) {
        const auto parsed = ParseDateText(FormatDateText(t));
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->ticks, t.ticks);
    }
    // A literal, because a round trip alone would not notice month and day swapped in both
    // directions.
    EXPECT_EQ(ParseDateText("12/22/2026 09:00:00")->ticks,
              DateTime::FromParts(2026, 12, 22, 9, 0, 0).ticks);
}

TEST(DateText, RejectsMalformedText) {
    // Several entries have the right length of 19 characters, so a length check alone would let
    // them through: "12/22/2026 9:00:00 " makes up for the missing zero with a trailing blank, and
    // "+1" would pass a number reader that allows a sign.
    for (const char* text : {
             "",
             "12/22/2026",
             "12/22/2026 09:00",
             "12-22-2026 09:00:00",  // wrong separators
             "12/22/2026T09:00:00",
             "12/22/2026 09.00.00",
             "2026/12/22 09:00:00",   // another field order
             "1/2/2026 09:00:00",     // missing leading zeros
             "12/22/2026 09:00:00 ",  // trailing blank
             " 12/22/2026 09:00:00",
             "12/22/2026 09:00:00Z",  // trailing junk
             "12/22/2026 9:00:00 ",
             "13/01/2026 09:00:00",  // month out of range
             "00/01/2026 09:00:00",
             "02/30/2024 09:00:00",  // Feb 30
             "02/29/2023 09:00:00",  // not a leap year
             "04/31/2026 09:00:00",
             "01/00/2026 09:00:00",
             "01/01/0000 09:00:00",  // no year 0
             "01/01/2026 24:00:00",
             "01/01/2026 23:60:00",
             "01/01/2026 23:59:60",
             "+1/01/2026 09:00:00",
             "0x/01/2026 09:00:00",
         })
        EXPECT_FALSE(ParseDateText(text).has_value()) << '"' << text << '"';
}

}  // namespace
}  // namespace dw
