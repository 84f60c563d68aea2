// The language a player reads follows the system's locale variables unless the options
// chose one.

#include "app/Languages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/core/Translator.h"

namespace dw {
namespace {

constexpr const char* kVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

// Sets the four locale variables for one case and puts the old values back afterwards.
class LocaleGuard {
  public:
    LocaleGuard(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
        const char* values[] = {language, lcAll, lcMessages, lang};
        for (int i = 0; i < 4; ++i) {
            if (const char* old = std::getenv(kVariables[i])) old_[i] = old;
            if (values[i])
                setenv(kVariables[i], values[i], 1);
            else
                unsetenv(kVariables[i]);
        }
    }
    ~LocaleGuard() {
        for (int i = 0; i < 4; ++i)
            if (old_[i])
                setenv(kVariables[i], old_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        Translator::Choose("en");
    }

  private:
    std::optional<std::string> old_[4];
};

TEST(Languages, FollowTheLocaleVariablesUnlessTheOptionsChoseOne) {
    const struct {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* stored;
        const char* used;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "", "en"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "", "de"},
        {nullptr, nullptr, "de_AT.UTF-8", "en_GB.UTF-8", "", "de"},
        // LC_ALL outranks the other two.
        {nullptr, "C", "de_DE.UTF-8", "de_DE.UTF-8", "", "en"},
        {nullptr, "de_CH.UTF-8@euro", nullptr, "C.UTF-8", "", "de"},
        // LANGUAGE is a list: the first language with a catalogue wins, English ends it.
        {"fr:de", nullptr, nullptr, "C", "", "de"},
        {"en_US:de", nullptr, nullptr, "de_DE.UTF-8", "", "en"},
        {"", nullptr, nullptr, "de_DE.UTF-8", "", "de"},
        // A stored choice beats the system either way.
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en", "en"},
        {"en", "C", nullptr, nullptr, "de", "de"},
        // A stored language without a catalogue reads English.
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "xx", "en"},
    };
    for (const auto& c : cases) {
        LocaleGuard guard(c.language, c.lcAll, c.lcMessages, c.lang);
        StartLanguages(c.stored);
        EXPECT_EQ(Translator::Language(), c.used)
            << (c.language ? c.language : "-") << " " << (c.lcAll ? c.lcAll : "-") << " "
            << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-") << " stored "
            << c.stored;
    }
}

TEST(Languages, TheBuildFolderHoldsTheCatalogues) {
    // Tests run from the build folder, as a player running a fresh build does.
    const auto folders = CatalogueFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_TRUE(std::filesystem::exists(folders.front() / "de" / "LC_MESSAGES" / "dunewhirl.mo"))
        << folders.front();
    LocaleGuard guard(nullptr, nullptr, nullptr, "de_DE.UTF-8");
    StartLanguages("");
    EXPECT_EQ(Translator::Translate("Settings"), "Einstellungen");
    EXPECT_EQ(Translator::Translate("Distance: 12.50 meters"), "Strecke: 12.50 Meter");
    EXPECT_EQ(Translator::Translate("Map 1\nMap 2"), "Karte 1\nKarte 2");
    EXPECT_EQ(Translator::Translate("Green Hills  \u00b7  312 m"), "Grüne Hügel  \u00b7  312 m");
    EXPECT_EQ(Translator::Translate("\u25cf coins"), "\u25cf Münzen");
    // One part without an entry leaves the whole readout as the game wrote it.
    EXPECT_EQ(Translator::Translate("Green Hills  \u00b7  Ana Lu"), "Green Hills  \u00b7  Ana Lu");
    EXPECT_FALSE(Translator::Find("Ana Lu").has_value());
    // Texts the catalogue does not hold (a number, a name) stay as they are.
    EXPECT_EQ(Translator::Translate("1500"), "1500");
    EXPECT_EQ(Translator::Translate("Ana Lu"), "Ana Lu");
}

}  // namespace
}  // namespace dw
