/*
 * Exercises a store of typed key-value entries through an in-memory instance, with a log sink
 * beside it that records what the store reports. Each fixture test gets a new store and a new
 * sink, so it starts with no keys. Values go in through the typed setters and come back through
 * the typed getters or All(), while the sink shows which kind mismatches were reported. The last
 * test needs no store and checks the names of the kinds alone.
 */
#include "platform/store/Store.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/CapturingLogSink.h"

namespace dw {
namespace {

class StoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::InMemory();
    CapturingLogSink log;
};

TEST_F(StoreTest, AbsentKeysReadAsDefaultsWithoutBeingCreated) {
    EXPECT_FALSE(store->HasKey("currentMoney"));
    EXPECT_EQ(store->GetInt("currentMoney"), 0);
    EXPECT_EQ(store->GetInt("controllsType", 2), 2);
    EXPECT_EQ(store->GetFloat("totalTime"), 0.f);
    EXPECT_EQ(store->GetFloat("totalTime", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("PlayerName"), "");
    EXPECT_EQ(store->GetString("DifficultyMode", "easy"), "easy");
    EXPECT_FALSE(store->HasKey("currentMoney"));
    EXPECT_TRUE(store->All().empty());
    // Reading, even with a default, must not count as a change, or a mere lookup would ask for a
    // save.
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(StoreTest, WritesShowAtOnceAndKeysAreCaseSensitive) {
    store->SetInt("totaloil", -1);
    store->SetFloat("totalTime", 12.5f);
    store->SetString("DifficultyMode", "hard");
    EXPECT_TRUE(store->HasKey("totaloil"));
    EXPECT_EQ(store->GetInt("totaloil"), -1);
    EXPECT_EQ(store->GetFloat("totalTime"), 12.5f);
    EXPECT_EQ(store->GetString("DifficultyMode"), "hard");
    EXPECT_FALSE(store->HasKey("TotalOil"));
    EXPECT_EQ(store->GetInt("TotalOil", 7), 7);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(StoreTest, ReadUnderAnotherKindGivesDefaultAndLogsOncePerKey) {
    store->SetFloat("totalTime", 3.f);
    store->SetString("PlayerName", "Ana");
    EXPECT_EQ(store->GetInt("totalTime", 4), 4);
    EXPECT_EQ(store->GetString("totalTime", "x"), "x");
    EXPECT_EQ(store->GetFloat("PlayerName", 2.f), 2.f);
    // The mismatched reads above leave the stored value alone: it is still 3 as a float.
    EXPECT_EQ(store->GetFloat("totalTime"), 3.f);

    const auto lines = log.Lines();
    // Three mismatched reads give two lines, because totalTime is misread twice, as int and then
    // as text, and only the first is logged.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(log.HasError("Stored key \"totalTime\" holds float, not int; reading the default"));
    EXPECT_TRUE(
        log.HasError("Stored key \"PlayerName\" holds text, not float; reading the default"));
}

TEST_F(StoreTest, WriteUnderAnotherKindReplacesTheKind) {
    store->SetString("CarIndex", "3");
    store->SetInt("CarIndex", 3);
    EXPECT_EQ(store->GetInt("CarIndex"), 3);
    // The old text is not kept beside the new int, so a text read now falls back to its default.
    EXPECT_EQ(store->GetString("CarIndex", "none"), "none");
    const auto all = store->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].kind, ValueKind::Int);
    EXPECT_TRUE(log.HasFragment("\"CarIndex\" changes from text to int"));
}

TEST_F(StoreTest, AllListsEveryKeyInByteOrder) {
    store->SetString("b", "text");
    store->SetInt("B", 2);
    store->SetFloat("a", 0.5f);
    store->SetInt("Chest10", 1);
    store->SetInt("Chest2", 1);
    const auto all = store->All();
    std::vector<std::string> keys;
    for (const auto& e : all) keys.push_back(e.key);
    // Byte order puts capitals before small letters, so B precedes a. Digits compare as
    // characters, so Chest10 comes before Chest2.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "Chest10", "Chest2", "a", "b"}));
    EXPECT_EQ(all[0].intValue, 2);
    EXPECT_EQ(all[3].kind, ValueKind::Float);
    EXPECT_EQ(all[3].floatValue, 0.5f);
    EXPECT_EQ(all[4].textValue, "text");
}

TEST(ValueKind, NamesRoundTrip) {
    for (ValueKind kind : {ValueKind::Int, ValueKind::Float, ValueKind::Text})
        EXPECT_EQ(ParseKind(KindName(kind)), kind);
    // Parsing is case-sensitive, and a word that names no kind gives an empty optional rather than
    // a fallback kind.
    EXPECT_FALSE(ParseKind("Int").has_value());
    EXPECT_FALSE(ParseKind("string").has_value());
}

}  // namespace
}  // namespace dw
