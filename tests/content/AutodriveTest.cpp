// The driving bot plays a real map to the finish through the car's controls only.

#include <gtest/gtest.h>

#include "LevelAssets.h"
#include "content/autodrive/Autodrive.h"
#include "platform/store/Store.h"
#include "state/Keys.h"

namespace dw {
namespace {

TEST(Autodrive, FinishesAnEasyMapWithTheStarterCar) {
    auto store = Store::InMemory();
    const AutodriveResult r =
        RunAutodrive(test::LevelAssets(), *store, {.map = 7, .difficulty = Difficulty::Easy});
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.crashes, 0);
    EXPECT_GT(r.distance, 250.f);
    EXPECT_GT(r.time, 20.f);
    EXPECT_GT(r.coins, 0);
    EXPECT_GT(r.score, 0);
    // Run like a player's: the menu's choices in the store, gears from the coins on top.
    EXPECT_EQ(store->GetInt(keys::kCarIndex), 0);
    EXPECT_EQ(store->GetString(keys::kDifficultyMode), "easy");
    EXPECT_GE(store->GetInt(keys::kCurrentMoney), 1000000 + r.coins);
}

// Copper Canyon's easy ledge asks for a jump: the keyboard person takes it, a player who
// holds nothing but Up crashes there every time; on Meadow Run holding Up is enough.
TEST(Autodrive, APersonClearsAnEasyLedgeThatHoldingUpAloneNeverDoes) {
    auto store = Store::InMemory();
    const AutodriveResult person = RunAutodrive(
        test::LevelAssets(), *store,
        {.map = 7, .difficulty = Difficulty::Easy, .driver = Driver::Person});
    EXPECT_TRUE(person.finished);
    EXPECT_LE(person.crashes, 1);
    const AutodriveResult up = RunAutodrive(
        test::LevelAssets(), *store,
        {.map = 7, .difficulty = Difficulty::Easy, .maxCrashes = 4, .driver = Driver::HoldUp});
    EXPECT_FALSE(up.finished);
    EXPECT_LT(up.furthest, person.distance * 0.25f) << "it goes no further than the ledge";
    const AutodriveResult meadow = RunAutodrive(
        test::LevelAssets(), *store,
        {.map = 1, .difficulty = Difficulty::Easy, .driver = Driver::HoldUp});
    EXPECT_TRUE(meadow.finished);
}

TEST(Autodrive, JsonLineCarriesEveryField) {
    const AutodriveResult r{.map = 3,
                            .difficulty = Difficulty::Hard,
                            .car = 5,
                            .finished = true,
                            .time = 61.256f,
                            .distance = 512.34f,
                            .score = 2400,
                            .coins = 31,
                            .crashes = 2,
                            .frames = 4100,
                            .gears = 1480};
    EXPECT_EQ(r.Json(),
              "{\"map\":3,\"difficulty\":\"hard\",\"car\":5,\"finished\":true,\"time\":61.26,"
              "\"distance\":512.3,\"score\":2400,\"coins\":31,\"crashes\":2,\"frames\":4100,"
              "\"gears\":1480}");
}

}  // namespace
}  // namespace dw
