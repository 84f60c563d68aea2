#include "platform/core/Translator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/MessageCatalogue.h"

namespace dw {
namespace {

TEST(NumberForm, TakesOutEveryNumberAndPutsItBack) {
    const struct {
        const char* text;
        const char* form;
        std::vector<std::string> values;
    } cases[] = {
        {"High score: 1200", "High score: {}", {"1200"}},
        {"Distance: -3.25 meters", "Distance: {} meters", {"-3.25"}},
        {"Next spin in 5:03:09", "Next spin in {}", {"5:03:09"}},
        // A sign belongs to its number.
        {"+2500 gears\n+3 oil", "{} gears\n{} oil", {"+2500", "+3"}},
        {"Map 3 - Desert Dunes", "Map {} - Desert Dunes", {"3"}},
        // A dash between words is no sign; a full stop ending a sentence is no decimal.
        {"Car-2 won 3.", "Car-{} won {}.", {"2", "3"}},
        {"No numbers here", "No numbers here", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> values;
        EXPECT_EQ(NumberForm(c.text, values), c.form) << c.text;
        EXPECT_EQ(values, c.values) << c.text;
        EXPECT_EQ(FillForm(c.form, values), c.text);
    }
    // Too few values leave the place as it is rather than inventing one.
    EXPECT_EQ(FillForm("{} of {}", {"1"}), "1 of {}");
}

TEST(FormValues, FindsTheValuesThatWroteATextFromItsForm) {
    using Values = std::optional<std::vector<std::string>>;
    const auto V = [](std::vector<std::string> v) { return Values(std::move(v)); };
    const struct {
        const char* form;
        const char* text;
        Values values;
    } cases[] = {
        {"Hey {}, your reward is ready.", "Hey Ana Lu, your reward is ready.", V({"Ana Lu"})},
        {"{}, come back.", "Ana, come back.", V({"Ana"})},
        {"Waiting for you{}. Just so you know!", "Waiting for youAna. Just so you know!",
         V({"Ana"})},
        // A name may hold the form's own words; the last value takes what is left.
        {"Hi {}, go!", "Hi Ana, go, go!", V({"Ana, go"})},
        {"{} of {}", "3 of 7", V({"3", "7"})},
        {"Hey {}!", "Hey !", V({""})},
        {"No places", "No places", V({})},
        {"No places", "No places here", std::nullopt},
        {"Hey {}, ready.", "Hello Ana, ready.", std::nullopt},
        {"Hey {}, ready.", "Hey Ana, steady.", std::nullopt},
        // The fixed words at both ends may not overlap.
        {"ab{}ba", "aba", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormValues(c.form, c.text), c.values) << c.form << " / " << c.text;
        if (c.values) {
            EXPECT_EQ(FillForm(c.form, *c.values), c.text);
        }
    }
}

TEST(MessageCatalogue, ReadsTheBuildsCatalogueAndRefusesAnythingElse) {
    const std::string file = std::string(DW_LOCALE_DIR) + "/de/LC_MESSAGES/dunewhirl.mo";
    const auto catalogue = MessageCatalogue::Load(file);
    ASSERT_TRUE(catalogue.has_value());
    ASSERT_NE(catalogue->Find("Settings"), nullptr);
    EXPECT_EQ(*catalogue->Find("Settings"), "Einstellungen");
    EXPECT_EQ(catalogue->Find("No such text"), nullptr);
    // The header entry describes the file and is no translation.
    EXPECT_EQ(catalogue->Find(""), nullptr);

    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(MessageCatalogue::Parse(bytes.substr(0, bytes.size() / 2)).has_value());
    EXPECT_FALSE(MessageCatalogue::Parse("not a catalogue at all").has_value());
    EXPECT_FALSE(MessageCatalogue::Parse("").has_value());
    EXPECT_FALSE(MessageCatalogue::Load("/no/such/file.mo").has_value());
}

}  // namespace
}  // namespace dw
