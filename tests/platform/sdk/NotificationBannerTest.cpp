/*
 * Checks how stored notifications turn into a card on screen, using the harness clock that the
 * tests move by hand. Send stores a notification at an offset from that clock, and the banner,
 * running as an engine system, delivers what is due and shows it while frames run. Shown reads the
 * card back as plain text. Notices posted directly to the banner take the same card without
 * passing through the scheduler.
 */
#include "platform/sdk/notifications/NotificationBanner.h"

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/core/Log.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRect.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

// Members are destroyed in reverse order, so the banner goes before the scheduler it refers to,
// and the scheduler before the harness whose database it uses.
class NotificationBannerTest : public ::testing::Test {
  protected:
    NotificationBannerTest() {
        SceneTable table;
        table.Add("Empty", [](Scene&) {});
        // A screen with a button under the top centre, and a grid of buttons over it all.
        table.Add("Buttons", [](Scene& scene) {
            SceneObject& canvas = ui::MakeCanvas(scene, "Canvas", 0, true).gameObject();
            ui::MakeButton(canvas, "Top", "", {{0.5f, 0.f}, {0.f, 10.f}, {300.f, 100.f}}, {});
            SceneObject& grid =
                ui::MakeRectObject(canvas, "Grid", {{0.f, 0.f}, {}, {1280.f, 720.f}});
            // Steps of 160 by 120 fill the 1280 by 720 canvas with 8 by 6 buttons. Each is 150 by
            // 110, so only 10 unit gaps remain and no card fits between them.
            for (int x = 0; x < 8; ++x)
                for (int y = 0; y < 6; ++y)
                    ui::MakeButton(grid, "B" + std::to_string(x * 6 + y), "",
                                   {{0.f, 0.f}, {x * 160.f, y * 120.f}, {150.f, 110.f}}, {});
            // The grid starts switched off, so the screen has room until a test turns it on.
            grid.SetActive(false);
        });
        harness = std::make_unique<test::EngineHarness>(std::move(table));
        scheduler = std::make_unique<StoredNotificationScheduler>(harness->store->database());
        banner = std::make_unique<NotificationBanner>(*scheduler);
        harness->engine->AddSystem(banner.get());
        harness->engine->LoadSceneNow(0);
        NotificationChannel channel;
        channel.id = "channel-2";
        // Send names this channel, and the scheduler refuses a channel that was not registered
        // first.
        scheduler->RegisterNotificationChannel(channel);
    }
    // The engine holds a plain pointer to the banner, so it has to let go before the banner is
    // freed.
    ~NotificationBannerTest() override { harness->engine->RemoveSystem(banner.get()); }

    // A zero or negative offset makes the notification due at once.
    void Send(const std::string& text, TimeSpan in) {
        scheduler->SendNotification(
            {"Dunewhirl", text, "icon_0", "icon_1", harness->clock.Now() + in}, "channel-2");
    }
    // An empty result means that no card is up, either because the banner has no root object yet
    // or because the root is inactive.
    std::string Shown() {
        SceneObject* root = banner->root();
        if (!root || !root->activeSelf()) return "";
        return root->Find("Banner/Text")->GetComponent<ui::Text>()->shownText();
    }

    std::unique_ptr<test::EngineHarness> harness;
    std::unique_ptr<StoredNotificationScheduler> scheduler;
    std::unique_ptr<NotificationBanner> banner;
};

TEST_F(NotificationBannerTest, ADueNotificationIsDeliveredAndShownForFourSeconds) {
    Send("Mini games!", TimeSpan::FromMinutes(10));
    harness->Frames(3);
    EXPECT_EQ(Shown(), "");
    CapturingLogSink log;
    harness->clock.Advance(TimeSpan::FromMinutes(10));
    harness->Frames(1);
    EXPECT_EQ(Shown(), "Mini games!");
    EXPECT_TRUE(log.Has("Notification on channel-2: Dunewhirl: Mini games!"));
    EXPECT_EQ(scheduler->All().at(0).status, NotificationStatus::Delivered);
    EXPECT_EQ(banner->root()->Find("Banner/Title")->GetComponent<ui::Text>()->text(), "Dunewhirl");
    // The two runs bracket the four seconds: the card is still up after 3.9 and gone after 4.1.
    harness->RunFor(3.9);
    EXPECT_EQ(Shown(), "Mini games!");
    harness->RunFor(0.2);
    EXPECT_EQ(Shown(), "");
}

TEST_F(NotificationBannerTest, PictographsTheFontCannotDrawAreLeftOut) {
    Send("\xF0\x9F\x93\xA2 Your Toolbox is ready!\xF0\x9F\xA7\xB0  Come! \xE2\x9C\x8C\xEF\xB8\x8F",
         TimeSpan{});
    harness->Frames(1);
    // The four-byte sequences are gone along with the space that would have led the text, while
    // the two spaces before "Come!" stay. At the end the first three-byte sequence is kept and the
    // one after it is dropped.
    EXPECT_EQ(Shown(), "Your Toolbox is ready!  Come! \xE2\x9C\x8C");
    // Only the shown text is filtered; the stored notification keeps its original bytes.
    EXPECT_EQ(scheduler->All().at(0).notification.text.substr(0, 4), "\xF0\x9F\x93\xA2");
}

TEST_F(NotificationBannerTest, APileOfDueNotificationsShowsOnlyTheNewestFew) {
    // The times run from 59 seconds ago for n1 to 55 seconds ago for n5, so all are overdue at the
    // first frame and n5 is the newest.
    for (int i = 1; i <= 5; ++i) Send("n" + std::to_string(i), TimeSpan::FromSeconds(-60 + i));
    std::vector<std::string> seen;
    // Twenty seconds of frames at 60 a second, enough for three cards of four seconds each.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        harness->Frames(1);
        const std::string now = Shown();
        // Records a text only when it differs from the last one, so a card that stays up for many
        // frames counts once.
        if (!now.empty() && (seen.empty() || seen.back() != now)) seen.push_back(now);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"n3", "n4", "n5"}));
}

TEST_F(NotificationBannerTest, ANoticeOfTheGameShowsBeforeWaitingNotifications) {
    Send("Mini games!", TimeSpan::FromMinutes(10));
    harness->clock.Advance(TimeSpan::FromMinutes(10));
    // No frame has run since the notification fell due, so both are waiting when the next one
    // picks what to show.
    banner->Post({"Dunewhirl", "The crash report is /tmp/report.txt"});
    harness->Frames(1);
    EXPECT_EQ(Shown(), "The crash report is /tmp/report.txt");
    harness->RunFor(4.1);
    EXPECT_EQ(Shown(), "Mini games!");
}

// The banner goes where it covers no control, and waits while there is no such place.
TEST_F(NotificationBannerTest, TheBannerCoversNoControlAndWaitsForRoom) {
    harness->engine->LoadSceneNow(1);
    harness->Frames(1);
    Send("Mini games!", TimeSpan{});
    harness->Frames(1);
    ASSERT_EQ(Shown(), "Mini games!");
    const ui::UiRect* card = banner->root()->Find("Banner")->GetComponent<ui::UiRect>();
    const RectF placed{card->anchoredPosition.x, card->anchoredPosition.y, card->sizeDelta.x,
                       card->sizeDelta.y};
    // The Top button is centred on a 1280 wide canvas: (1280 - 300) / 2 = 490, and it starts 10
    // below the top edge.
    const RectF top{490.f, 10.f, 300.f, 100.f};
    // Two rectangles overlap when, on both axes, each starts before the other ends; the card must
    // fail that test.
    EXPECT_FALSE(placed.x < top.x + top.w && top.x < placed.x + placed.w &&
                 placed.y < top.y + top.h && top.y < placed.y + placed.h)
        << placed.x << "," << placed.y << " " << placed.w << "x" << placed.h;
    EXPECT_LT(placed.y, 200.f) << "as near the top as the button leaves room";
    // Lets the first card run out, so the next one has to look for a place of its own.
    harness->RunFor(NotificationBanner::kShowSeconds + 0.1);

    harness->engine->FindPath("Canvas")->Find("Grid")->SetActive(true);
    Send("Toolbox!", TimeSpan{});
    harness->RunFor(2.0);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(banner->pending());
    harness->engine->FindPath("Canvas/Grid")->SetActive(false);
    // The banner looks for room again only at intervals, so one full interval is allowed after the
    // grid goes away.
    harness->RunFor(NotificationBanner::kRetrySeconds);
    EXPECT_EQ(Shown(), "Toolbox!");
}

}  // namespace
}  // namespace dw
