/*
 * Checks the daily list's JSON form in both directions. ToJson output is compared as exact text
 * and then read back, and DailyListFromJson is given damaged input to see that it returns no list
 * and names the reason.
 */
#include "state/DailyList.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(DailyList, WritesCompactJson) {
    EXPECT_EQ(ToJson(DailyList{{"dailyBtnTyre", "dailyBtnIce"}}),
              R"({"dailyList":["dailyBtnTyre","dailyBtnIce"]})");
    EXPECT_EQ(ToJson(DailyList{}), R"({"dailyList":[]})");
    EXPECT_EQ(ToJson(DailyList{{"say \"hi\""}}), R"({"dailyList":["say \"hi\""]})");
}

TEST(DailyList, ReadsWhatItWritesAndToleratesBlanks) {
    const DailyList list{{"dailyBtnTyre", "dailyBtnIce", "Zoë 🏎️"}};
    const auto back = DailyListFromJson(ToJson(list));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->dailyList, list.dailyList);

    // Blanks between tokens and members with other names do not get in the way of reading the
    // list.
    const auto spaced = DailyListFromJson(R"( { "dailyList" : [ "a" ], "other": 1 } )");
    ASSERT_TRUE(spaced.has_value());
    EXPECT_EQ(spaced->dailyList, std::vector<std::string>{"a"});
}

TEST(DailyList, ReportsMalformedJsonAndWrongShapes) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Text that is not JSON, a wrong outer shape and a wrong member each have their own reason.
    // One bad entry rejects the whole list: ["a",1] does not come back as just "a".
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"dailyList":["a")", "not valid JSON"},
        {R"({"dailyList":["a"]} trailing)", "not valid JSON"},
        {R"(["a"])", "not a JSON object"},
        {R"({"daily":["a"]})", "no \"dailyList\" member"},
        {R"({"dailyList":"a"})", "\"dailyList\" is not an array"},
        {R"({"dailyList":["a",1]})", "\"dailyList\" holds something other than text"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a reason left over from the case before cannot pass.
        std::string error;
        EXPECT_FALSE(DailyListFromJson(c.text, &error).has_value()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    EXPECT_FALSE(DailyListFromJson("{").has_value());  // the reason is optional
}

}  // namespace
}  // namespace dw
