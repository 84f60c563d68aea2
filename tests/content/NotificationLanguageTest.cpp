// Every reminder the game can schedule reads in the player's language in the banner,
// with the player's name put in as it is, while the schedule and the log keep the
// English text the game wrote.

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/core/Translator.h"
#include "platform/sdk/notifications/NotificationBanner.h"
#include "platform/sdk/notifications/StoredNotificationScheduler.h"
#include "platform/ui/Pictographs.h"
#include "platform/ui/Text.h"
#include "rewards/NotificationMessages.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

constexpr const char* kName = "Ana Lu";

// The four series as the game writes them for kName, in the order of NotificationForms().
std::vector<std::string> EverySchedulableText() {
    std::vector<std::string> out;
    for (auto list : {DailyRewardMessages(kName), MiniGameMessages(), ToolboxMessages(),
                      FirstTimeMessages(kName)})
        out.insert(out.end(), list.begin(), list.end());
    return out;
}

class NotificationLanguage : public ::testing::Test {
  protected:
    NotificationLanguage() {
        SceneTable table;
        table.Add("Empty", [](Scene&) {});
        harness = std::make_unique<test::EngineHarness>(std::move(table));
        scheduler = std::make_unique<StoredNotificationScheduler>(harness->store->database());
        banner = std::make_unique<NotificationBanner>(*scheduler);
        banner->SetForms(NotificationForms());
        harness->engine->AddSystem(banner.get());
        harness->engine->LoadSceneNow(0);
        NotificationChannel channel;
        channel.id = "channel-1";
        scheduler->RegisterNotificationChannel(channel);
        Translator::SetCatalogueFolders({DW_LOCALE_DIR});
    }
    ~NotificationLanguage() override {
        harness->engine->RemoveSystem(banner.get());
        Translator::SetCatalogueFolders({});
        Translator::Choose("");
    }

    // Schedules `text` for now and returns what the banner shows of it.
    std::string Show(const std::string& text) {
        harness->RunFor(NotificationBanner::kShowSeconds + 0.1);
        scheduler->SendNotification({"Dunewhirl", text, "icon_0", "icon_1", harness->clock.Now()},
                                    "channel-1");
        harness->Frames(1);
        SceneObject* root = banner->root();
        if (!root || !root->activeSelf()) return "";
        return root->Find("Banner/Text")->GetComponent<ui::Text>()->shownText();
    }

    std::unique_ptr<test::EngineHarness> harness;
    std::unique_ptr<StoredNotificationScheduler> scheduler;
    std::unique_ptr<NotificationBanner> banner;
};

TEST_F(NotificationLanguage, EveryReminderReadsGermanWithTheNameAndStaysEnglishInTheSchedule) {
    const std::vector<std::string> forms = NotificationForms();
    const std::vector<std::string> texts = EverySchedulableText();
    ASSERT_EQ(forms.size(), 43u);
    ASSERT_EQ(texts.size(), forms.size());
    ASSERT_EQ(Translator::Choose("de"), "de");
    CapturingLogSink log;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string shown = Show(texts[i]);
        EXPECT_NE(shown, ui::WithoutPictographs(texts[i])) << "still English: " << texts[i];
        EXPECT_EQ(shown, ui::WithoutPictographs(Translator::Compose(forms[i], {kName})));
        if (forms[i].find("{}") != std::string::npos) {
            EXPECT_NE(shown.find(kName), std::string::npos) << shown;
        }
        EXPECT_TRUE(log.Has("Notification on channel-1: Dunewhirl: " + texts[i])) << texts[i];
    }
    std::vector<std::string> stored;
    for (const auto& n : scheduler->All()) stored.push_back(n.notification.text);
    EXPECT_EQ(stored, texts);

    // Two read through by hand: a name in the middle and a pictograph between sentences.
    EXPECT_EQ(Show(DailyRewardMessages(kName)[3]),
              "Hey Ana Lu, deine Tagesbelohnung ist bereit. Hol sie dir!");
    EXPECT_EQ(Show(ToolboxMessages()[0]),
              "Deine Werkzeugkiste ist bereit! Komm, öffne sie und hol dir, was dir gehört!");
}

TEST_F(NotificationLanguage, EnglishShowsTheTextAsWrittenAndASwitchRetranslatesTheBanner) {
    for (const std::string& text : EverySchedulableText())
        EXPECT_EQ(Show(text), ui::WithoutPictographs(text));

    // A switch while a reminder shows takes effect at once.
    const std::string text = FirstTimeMessages(kName)[1];
    EXPECT_EQ(Show(text), "For a fresh start we provide enough oil just for you, Ana Lu!");
    Translator::Choose("de");
    harness->Frames(1);
    EXPECT_EQ(banner->root()->Find("Banner/Text")->GetComponent<ui::Text>()->shownText(),
              "Für einen frischen Start haben wir genug Öl nur für dich, Ana Lu!");
}

TEST_F(NotificationLanguage, ATextOfNoFormIsTranslatedWhole) {
    Translator::Choose("de");
    EXPECT_EQ(Show("Toolbox"), "Werkzeugkiste");
    EXPECT_EQ(Show("Something the catalogue does not know"),
              "Something the catalogue does not know");
}

}  // namespace
}  // namespace dw
