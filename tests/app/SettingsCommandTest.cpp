/*
 * Exercises the settings dump and set commands on a store in a temporary folder. The fixture's
 * helpers go through the commands, while the tests also open a `Store` directly to prepare values
 * or to read back what was saved. A store that prepares values is closed at the end of its own
 * scope, before a command opens the folder again. The commands return 0 on success, 1 for a folder
 * they cannot use and 2 for a bad kind or value.
 */
#include "app/SettingsCommand.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "support/CapturingLogSink.h"
#include "support/TempDir.h"

namespace dw {
namespace {

class SettingsCommandTest : public ::testing::Test {
  protected:
    // Also fails the calling test if the dump returns an error or writes to its error stream.
    std::string Dump() {
        std::ostringstream out;
        std::ostringstream error;
        EXPECT_EQ(DumpSettings(dir.path(), out, error), 0);
        EXPECT_EQ(error.str(), "");
        return out.str();
    }
    int Set(std::string_view key, std::string_view kind, std::string_view value) {
        // Cleared first, so `err` holds only the messages of the latest call.
        err.str("");
        return SetSetting(dir.path(), key, kind, value, err);
    }

    test::TempDir dir;
    std::ostringstream err;
};

// Keys sort by byte value, capitals before small letters: `UnlockedCars` comes before
// `negativeZero` and `totalTime` before `totaloil`. Tab, newline and backslash in a text are
// escaped, which keeps one line per key and raw tabs as separators; an empty text still has its
// tab.
TEST_F(SettingsCommandTest, DumpListsEveryKeySortedWithKindAndValue) {
    {
        auto store = Store::Open(dir.path());
        store->SetInt("totaloil", -1);
        store->SetFloat("totalTime", 0.1f);
        store->SetFloat("tiny", 1e-39f);
        store->SetFloat("negativeZero", -0.0f);
        store->SetString("UnlockedCars", "1|0|0|0|0|0|0|0|0");
        store->SetString("PlayerName", "Zoë\tthe\\driver\n");
        store->SetString("LicenceDate", "");
        store->SetInt("Chest1", 2);
    }
    EXPECT_EQ(Dump(),
              "Chest1\tint\t2\n"
              "LicenceDate\ttext\t\n"
              "PlayerName\ttext\tZoë\\tthe\\\\driver\\n\n"
              "UnlockedCars\ttext\t1|0|0|0|0|0|0|0|0\n"
              "negativeZero\tfloat\t-0\n"
              "tiny\tfloat\t1e-39\n"
              "totalTime\tfloat\t0.1\n"
              "totaloil\tint\t-1\n");
}

TEST_F(SettingsCommandTest, DumpOfAnEmptyStoreIsEmpty) {
    EXPECT_EQ(Dump(), "");
}

TEST_F(SettingsCommandTest, SetWritesAndSavesEachKind) {
    EXPECT_EQ(Set("currentMoney", "int", "-2147483648"), 0);
    EXPECT_EQ(Set("totalDistanceDriven", "float", "1234.5"), 0);
    EXPECT_EQ(Set("tiny", "float", "1e-39"), 0);
    EXPECT_EQ(Set("DailyList", "text", R"({"dailyList":["dailyBtnIce"]})"), 0);
    EXPECT_EQ(Set("PlayerName", "text", ""), 0);
    EXPECT_EQ(err.str(), "");

    auto store = Store::Open(dir.path());
    EXPECT_EQ(store->GetInt("currentMoney"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("totalDistanceDriven"), 1234.5f);
    // 1e-39 is below the smallest normal float, about 1.18e-38; the bits show it was neither
    // rejected nor flushed to zero.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("tiny")), std::bit_cast<uint32_t>(1e-39f));
    EXPECT_EQ(store->GetString("DailyList"), R"({"dailyList":["dailyBtnIce"]})");
    // An empty text reads much like a missing key, so presence is asked for by itself.
    EXPECT_TRUE(store->HasKey("PlayerName"));
}

TEST_F(SettingsCommandTest, DumpedFloatsReadBackExactly) {
    // Among them are the largest float, the smallest subnormal and 16777217, which is 2^24 + 1 and
    // rounds to 16777216 as a float.
    const float floats[] = {0.1f, 1.0f / 3.0f, 3.4028235e38f, 1.4e-45f, -7.25f, 16777217.0f};
    {
        auto store = Store::Open(dir.path());
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
    }
    // `Dump` runs once, before any `copy` key exists, and `f0` to `f5` sort in index order, so
    // line i belongs to `floats[i]`.
    std::istringstream lines(Dump());
    std::string key, kind, value;
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        ASSERT_TRUE(std::getline(lines, key, '\t') && std::getline(lines, kind, '\t') &&
                    std::getline(lines, value));
        float back = 0;
        std::from_chars(value.data(), value.data() + value.size(), back);
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << value;
        // The same text fed to "settings set" gives the same float.
        const std::string copy = "copy" + std::to_string(i);
        ASSERT_EQ(Set(copy, "float", value), 0);
        EXPECT_EQ(std::bit_cast<uint32_t>(Store::Open(dir.path())->GetFloat(copy)),
                  std::bit_cast<uint32_t>(floats[i]));
    }
}

TEST_F(SettingsCommandTest, RejectsJunkWithExitCodeTwoAndWritesNothing) {
    struct Case {
        const char* kind;
        const char* value;
        const char* message;
    };
    // 2147483648 is one past the largest `int` and 1e50 is beyond the largest float, about 3.4e38,
    // so a value out of range is refused just like trailing letters or a leading space.
    const Case cases[] = {
        {"bool", "1", "unknown kind \"bool\""},    {"Int", "1", "unknown kind \"Int\""},
        {"int", "", "is not a 32-bit integer"},    {"int", "12abc", "is not a 32-bit integer"},
        {"int", " 5", "is not a 32-bit integer"},  {"int", "2147483648", "is not a 32-bit integer"},
        {"int", "1.5", "is not a 32-bit integer"}, {"float", "fast", "is not a float"},
        {"float", "1e50", "is not a float"},       {"float", "1.5f", "is not a float"},
        {"float", "", "is not a float"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Set("key", c.kind, c.value), 2) << c.kind << " " << c.value;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
    EXPECT_EQ(Dump(), "");
}

TEST_F(SettingsCommandTest, UnusableFolderGivesExitCodeOne) {
    CapturingLogSink log;
    Set("seed", "int", "1");  // settings.db is now a file, so no folder can live under it
    const std::filesystem::path blocked = dir.path() / "settings.db" / "sub";
    std::ostringstream out, error;
    EXPECT_EQ(DumpSettings(blocked, out, error), 1);
    EXPECT_NE(error.str().find("cannot be read (Not a directory)"), std::string::npos);
    EXPECT_EQ(SetSetting(blocked, "a", "int", "1", error), 1);
    EXPECT_NE(error.str().find("cannot be opened"), std::string::npos);
    EXPECT_TRUE(log.HasFragment("settings will not be kept after this run"));
}

}  // namespace
}  // namespace dw
