// The language option of the settings: each click stores the next choice and every text
// on screen, plain or composed from numbers, switches at once.

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "content/menu/LanguageButton.h"
#include "platform/core/Translator.h"

namespace dw {
namespace {

// The system asks for nothing in particular ("C"); the build's catalogues are found.
class LanguageOptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Translator::SetCatalogueFolders({DW_LOCALE_DIR});
        Translator::SetSystemLanguages({"C"});
        Translator::Choose("");
    }
    void TearDown() override {
        Translator::SetCatalogueFolders({});
        Translator::Choose("");
    }
    const ui::Text& TextOn(const std::string& path) {
        SceneObject* o = m.Find(path);
        EXPECT_NE(o, nullptr) << path;
        static const ui::Text none;
        auto* t = o ? o->GetComponent<ui::Text>() : nullptr;
        return t ? *t : none;
    }
    test::MenuFixture m;
};

TEST_F(LanguageOptionTest, EachClickStoresTheNextChoiceAndSwitchesEveryTextAtOnce) {
    m.LoadReturningMenu();
    // The statistics stay open under the settings: their high scores are composed texts.
    m.menu().statsPanel->SetActive(true);
    m.menu().settingsPanel->SetActive(true);
    m.harness.Frames(1);
    const std::string button = "Canvas/settingsPanel/Window/Language";
    const ui::Text& title = TextOn("Canvas/settingsPanel/Window/Title");
    const ui::Text& caption = TextOn(button + "/Text");
    const ui::Text& highScore =
        TextOn("Canvas/statsPanel/Window/HighScores/map1HighScoreRow/map1HighScore");
    EXPECT_EQ(caption.shownText(), "Language: Automatic");
    EXPECT_EQ(title.shownText(), "Settings");

    const struct {
        const char* stored;
        const char* caption;
        const char* title;
        const char* highScore;
    } steps[] = {
        {"en", "Language: English", "Settings", "High score: 0"},
        {"de", "Sprache: Deutsch", "Einstellungen", "Bestwert: 0"},
        {"", "Language: Automatic", "Settings", "High score: 0"},
    };
    for (const auto& s : steps) {
        ASSERT_TRUE(m.Click(button));
        EXPECT_EQ(m.store().GetString(keys::kLanguage, "<none>"), s.stored);
        EXPECT_EQ(caption.shownText(), s.caption) << s.stored;
        EXPECT_EQ(title.shownText(), s.title) << s.stored;
        EXPECT_EQ(highScore.shownText(), s.highScore) << s.stored;
        // The game itself keeps reading its English texts.
        EXPECT_EQ(title.text(), "Settings");
        EXPECT_EQ(highScore.text(), "High score: 0");
    }
}

TEST_F(LanguageOptionTest, ThePlayersNameIsNeverTranslated) {
    Translator::Choose("de");
    m.store().SetString(keys::kPlayerName, "Later");
    m.store().SetString(keys::kLicenceDate, "7/4/2021");
    m.LoadReturningMenu();
    m.menu().driversLicence->SetActive(true);
    m.harness.Frames(1);
    const ui::Text& name = TextOn("Canvas/LicencePanel/Window/Card/NameLine");
    EXPECT_EQ(name.text(), "Name: Later");
    EXPECT_EQ(name.shownText(), "Name: Later");
    EXPECT_EQ(TextOn("Canvas/LicencePanel/Window/Card/DateLine").shownText(), "Datum: 7/4/2021");
}

TEST(LanguageButton, CyclesThroughTheSystemEnglishAndEveryCatalogue) {
    const std::vector<std::string> available{"de", "en"};
    EXPECT_EQ(LanguageButton::After("", available), "en");
    EXPECT_EQ(LanguageButton::After("en", available), "de");
    EXPECT_EQ(LanguageButton::After("de", available), "");
    // A stored language whose catalogue is gone starts the round again.
    EXPECT_EQ(LanguageButton::After("fr", available), "");
}

}  // namespace
}  // namespace dw
