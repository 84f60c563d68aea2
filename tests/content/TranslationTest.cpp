// The German catalogue covers every text a player reads, and a player reads German when
// the system or the options ask for it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "TextCatalogue.h"
#include "platform/core/MessageCatalogue.h"
#include "platform/core/Translator.h"

namespace dw {
namespace {

const MessageCatalogue& German() {
    static const MessageCatalogue catalogue =
        MessageCatalogue::Load(std::string(DW_LOCALE_DIR) + "/de/LC_MESSAGES/dunewhirl.mo")
            .value_or(MessageCatalogue{});
    return catalogue;
}

// Whether a player reads the text in German, by the rules the game shows it with.
bool HasGerman(const std::string& english) {
    Translator::SetCatalogueFolders({DW_LOCALE_DIR});
    if (Translator::Language() != "de") Translator::Choose("de");
    return Translator::Find(english).has_value();
}

int Places(const std::string& s) {
    int n = 0;
    for (std::size_t at = s.find("{}"); at != std::string::npos; at = s.find("{}", at + 2)) ++n;
    return n;
}

TEST(GermanCatalogue, EveryTextOfEverySceneHasAGermanEntry) {
    EXPECT_GT(German().size(), 0u) << "no catalogue in " << DW_LOCALE_DIR;
    std::map<std::string, std::string> missing;  // English -> where it shows
    std::set<std::string> seen;
    for (const auto& t : test::TextsOfEveryScene()) {
        if (!t.translatable || !test::HasLetters(t.english)) continue;
        seen.insert(t.english);
        if (!HasGerman(t.english)) missing.emplace(t.english, t.scene + ": " + t.path);
    }
    EXPECT_GT(seen.size(), 100u);
    for (const auto& [english, where] : missing) ADD_FAILURE() << where << ": \"" << english << "\"";
    Translator::Choose("en");
}

TEST(GermanCatalogue, EveryListedTextIsTranslatedCompletelyAndOnPurpose) {
    const auto listed = test::ReadPo(DW_POT_FILE);
    ASSERT_GT(listed.size(), 50u);
    for (const auto& e : listed) {
        if (test::HasLetters(e.english)) {
            EXPECT_TRUE(HasGerman(e.english)) << "not in de.po: \"" << e.english << "\"";
        }
    }

    for (const auto& e : test::ReadPo(std::string(DW_PO_DIR) + "/de.po")) {
        EXPECT_FALSE(e.fuzzy) << e.english;
        EXPECT_NE(e.translated, "") << e.english;
        EXPECT_TRUE(HasGerman(e.english)) << e.english;
        // A long text left in English is a forgotten translation, not a choice.
        if (e.english.size() >= 20) {
            EXPECT_NE(e.translated, e.english);
        }
        EXPECT_EQ(Places(e.translated), Places(e.english)) << e.english;
        EXPECT_EQ(std::count(e.translated.begin(), e.translated.end(), '\n'),
                  std::count(e.english.begin(), e.english.end(), '\n'))
            << e.english;
        EXPECT_EQ(std::count(e.translated.begin(), e.translated.end(), '<'),
                  std::count(e.english.begin(), e.english.end(), '<'))
            << e.english;
    }
    Translator::Choose("en");
}

}  // namespace
}  // namespace dw
