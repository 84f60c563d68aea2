/*
 * Checks the text form of unlock lists, where entries are separated by "|". Splitting and joining
 * keep entries as they are, fitting adjusts a list to the number of items, and IsUnlocked reads
 * one entry of the split list.
 */
#include "state/UnlockList.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

using Entries = std::vector<std::string>;

// The number of entries is one more than the number of separators, so an empty text gives one
// empty entry and not an empty list.
TEST(UnlockList, SplitKeepsEveryEntryIncludingEmptyOnes) {
    struct Case {
        const char* text;
        Entries entries;
    };
    const Case cases[] = {
        {"", {""}},
        {"1", {"1"}},
        {"1|0|1", {"1", "0", "1"}},
        {"1||0", {"1", "", "0"}},
        {"|", {"", ""}},
        {"1|0|", {"1", "0", ""}},
        {kInitialCarsUnlockList, Entries{"1", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitUnlockList(c.text), c.entries) << c.text;
    EXPECT_EQ(SplitUnlockList(kInitialMapsUnlockList).size(), 8u);
}

TEST(UnlockList, JoinHasNoTrailingSeparatorAndRoundTrips) {
    EXPECT_EQ(JoinUnlockList({"1", "0", "1"}), "1|0|1");
    EXPECT_EQ(JoinUnlockList({"1"}), "1");
    EXPECT_EQ(JoinUnlockList({}), "");
    // An empty list and a list with one empty entry both join to "", so that text cannot tell them
    // apart.
    EXPECT_EQ(JoinUnlockList({""}), "");
    for (const char* text : {"1|0|0|1|0|0|0|0|1", "1||0", "|", kInitialMapsUnlockList})
        EXPECT_EQ(JoinUnlockList(SplitUnlockList(text)), text);
}

// With five items, a short list is filled up with "0" and a long one is cut. The first entry is
// forced to "1", so "0|0|0|0|1" becomes "1|0|0|0|1", while an odd entry such as "yes" is kept.
TEST(UnlockList, FittingGivesOneEntryPerItemWithTheFreeItemUnlocked) {
    struct Case {
        const char* stored;
        const char* fitted;
    };
    const Case cases[] = {
        {"", "1|0|0|0|0"},        {"1", "1|0|0|0|0"},         {"1|0|1", "1|0|1|0|0"},
        {"|1", "1|1|0|0|0"},      {"0|0|0|0|1", "1|0|0|0|1"}, {"1|1|1|1|1|1|1", "1|1|1|1|1"},
        {"1||yes", "1||yes|0|0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinUnlockList(FitUnlockList(SplitUnlockList(c.stored), 5)), c.fitted)
            << c.stored;
}

TEST(UnlockList, OnlyOneUnlocks) {
    const Entries entries = SplitUnlockList("1|0||yes|1");
    EXPECT_TRUE(IsUnlocked(entries, 0));
    EXPECT_FALSE(IsUnlocked(entries, 1));
    EXPECT_FALSE(IsUnlocked(entries, 2));
    EXPECT_FALSE(IsUnlocked(entries, 3));
    EXPECT_TRUE(IsUnlocked(entries, 4));
    // The list has entries 0 to 4; an index past the end or below zero counts as locked.
    EXPECT_FALSE(IsUnlocked(entries, 5));
    EXPECT_FALSE(IsUnlocked(entries, -1));
}

}  // namespace
}  // namespace dw
