/*
 * Drives the rate-us prompt through milestones, answers and the passing of time. The fixture
 * builds one scene; the tests call the controller directly, then look at the panel and the stored
 * keys. Later moves the clock and reloads the scene, and the store carries the earlier answer
 * across to the new controller. That answer is stored as 0 for later, 1 for a plain close and -1
 * after rating or closing with the box ticked.
 */
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "services/RateUsController.h"
#include "state/DateText.h"
#include "state/Keys.h"

namespace dw {
namespace {

// The prompt on its own object, as the menu and every level carry it.
struct RateUsTest : ::testing::Test {
    RateUsTest() {
        SceneTable table;
        table.Add("Prompt", [](Scene& s) {
            SceneObject& holder = s.CreateObject("holder");
            SceneObject& panel = s.CreateObject("rateUsPanel");
            SceneObject& check = s.CreateObject("checker", &panel);
            panel.SetActive(false);
            auto& rate = holder.AddComponent<RateUsController>();
            rate.rateUsPanel = &panel;
            rate.checker = &check;
            rate.storePageUrl = "store://dunewhirl";
        });
        h = std::make_unique<test::EngineHarness>(std::move(table));
        h->clock.Set(now);
        Load();
    }
    // Loads the scene again, as coming back from a level does.
    void Load() {
        h->engine->LoadSceneNow(0);
        h->Frames(1);
        // Loading builds the scene's objects anew, so both pointers are fetched again. A pointer
        // taken before a Load must not be used after it.
        rate = h->engine->Find("holder")->GetComponent<RateUsController>();
        panel = rate->rateUsPanel.get();
    }
    void Later(TimeSpan span) {
        now = now + span;
        // The clock moves before the load, so the scene already starts at the new time.
        h->clock.Set(now);
        Load();
    }
    bool Shown() const { return panel->activeSelf(); }
    Store& St() { return *h->store; }

    DateTime now = DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    std::unique_ptr<test::EngineHarness> h;
    RateUsController* rate = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(RateUsTest, SceneStartLoadsMilestonesAndClearsTheBox) {
    EXPECT_TRUE(rate->firstCar && rate->firstMap && rate->firstEasy && rate->firstChallange);
    EXPECT_FALSE(rate->lastCheckFlag);
    EXPECT_FALSE(rate->checker->activeSelf());
    // The fallback of -5 proves that the 0 was really written at scene start, not just read from a
    // missing key.
    EXPECT_EQ(St().GetInt(keys::kRateUsCheck, -5), 0);
}

TEST_F(RateUsTest, OnlyTheFirstMilestoneTakesTheFirstTimePath) {
    rate->OpenCar();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(St().GetInt(keys::kFirstTimeBuyCar), 1);
    EXPECT_FALSE(St().HasPendingChanges());
    // Hidden by hand instead of through an answer: a second prompt would then be noticed, and no
    // answer is stored that could affect it.
    panel->SetActive(false);

    rate->OpenMap();
    rate->Open();
    rate->OpenChallange();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(St().HasKey(keys::kFirstTimeBuyMap));
    EXPECT_FALSE(St().HasKey(keys::kFirstTimeMapFinish));
    EXPECT_FALSE(St().HasKey(keys::kFirstTimeChallange));
}

// Whichever milestone comes first uses up the first-time path. Here it is the challenge, so the
// map finish that follows leaves its own key unwritten.
TEST_F(RateUsTest, FinishedChallengeThenMapFinishShowsOnce) {
    rate->OpenChallange();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(St().GetInt(keys::kFirstTimeChallange), 1);
    rate->Open();
    EXPECT_FALSE(St().HasKey(keys::kFirstTimeMapFinish));
}

// A milestone after each answer, some time later.
struct ReminderCase {
    // Matched by text in the test body. A misspelt answer would match no branch, leave the panel
    // open and fail the check that it is hidden.
    const char* answer;  // "later", "close", "close ticked", "rate"
    TimeSpan after;
    bool shown;
};

class RateUsReminderTest : public RateUsTest, public ::testing::WithParamInterface<ReminderCase> {};

// The waiting times are inclusive. From 12:00 on March 10, "later" stays quiet at 5.99 hours
// (17:59:24) and prompts at 6 hours (18:00:00); a plain close prompts again at 12:00 on March 17.
// Rating, or closing with the box ticked, is still quiet after 400 days.
TEST_P(RateUsReminderTest, MilestoneAfterAnswer) {
    const ReminderCase& c = GetParam();
    rate->OpenCar();  // the first-time prompt
    const std::string answer = c.answer;
    if (answer == "later") rate->Later();
    if (answer == "close") rate->Close();
    if (answer == "close ticked") {
        // The tick has to come before the close, because Close stores -1 instead of 1 when the box
        // is ticked.
        rate->Check();
        rate->Close();
    }
    if (answer == "rate") rate->RateUs();
    EXPECT_FALSE(Shown());
    St().Save();

    Later(c.after);
    rate->OpenMap();
    EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Answers, RateUsReminderTest,
                         ::testing::Values(ReminderCase{"later", TimeSpan::FromHours(5.99), false},
                                           ReminderCase{"later", TimeSpan::FromHours(6), true},
                                           ReminderCase{"close", TimeSpan::FromDays(6.99), false},
                                           ReminderCase{"close", TimeSpan::FromDays(7), true},
                                           ReminderCase{"close ticked", TimeSpan::FromDays(400),
                                                        false},
                                           ReminderCase{"rate", TimeSpan::FromDays(400), false}),
                         [](const auto& info) {
                             // GoogleTest wants unique names without spaces. Answers repeat, so
                             // the index is added: the fifth case becomes "close_ticked_4".
                             std::string name = info.param.answer;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(RateUsTest, AnswersAreStoredButNotSaved) {
    rate->Later();
    EXPECT_EQ(St().GetInt(keys::kLastCheck, 9), 0);
    EXPECT_EQ(St().GetString(keys::kLastCheckDate), FormatDateText(now));
    EXPECT_TRUE(St().HasPendingChanges());

    rate->Close();
    EXPECT_EQ(St().GetInt(keys::kLastCheck), 1);

    // Unlike Later and Close, Check saves at once, and that also writes out the answers still
    // pending from the calls above.
    rate->Check();
    EXPECT_TRUE(rate->checker->activeSelf());
    EXPECT_EQ(St().GetInt(keys::kRateUsCheck), 1);
    EXPECT_FALSE(St().HasPendingChanges());  // the box saves everything
    rate->Close();
    EXPECT_EQ(St().GetInt(keys::kLastCheck), -1);
    EXPECT_EQ(St().GetString(keys::kLastCheckDate, "x"), "");
}

TEST_F(RateUsTest, RateUsOpensTheStorePage) {
    rate->OpenCar();
    rate->RateUs();
    EXPECT_EQ(h->urls.opened(), std::vector<std::string>{"store://dunewhirl"});
    // The same value as a close with the box ticked, which is why neither answer leads to a
    // reminder.
    EXPECT_EQ(St().GetInt(keys::kLastCheck), -1);
    EXPECT_FALSE(Shown());
}

TEST_F(RateUsTest, CheckTwiceUnticks) {
    rate->Check();
    rate->Check();
    EXPECT_FALSE(rate->isChecked);
    EXPECT_FALSE(rate->checker->activeSelf());
    EXPECT_EQ(St().GetInt(keys::kRateUsCheck, 7), 0);
}

TEST_F(RateUsTest, UnreadableDateCountsAsNow) {
    // Both keys must be in place before Later reloads the scene. The car milestone counts as done,
    // so OpenMap depends on the time since the last answer. The unreadable date becomes the
    // current time, which makes that zero even though 30 days were added.
    St().SetInt(keys::kFirstTimeBuyCar, 1);
    St().SetString(keys::kLastCheckDate, "yesterday-ish");
    Later(TimeSpan::FromDays(30));
    rate->OpenMap();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(rate->lastCheck, now);
}

}  // namespace
}  // namespace dw
