/*
 * Compares the text given by the key functions and constants with literals, so a single changed
 * character fails a test.
 */
#include "state/Keys.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(Keys, ComposedKeysAreSpelledExactly) {
    EXPECT_EQ(keys::MapHighScore(true, 3), "mapHard3HighScore");
    EXPECT_EQ(keys::MapHighScore(false, 3), "mapEasy3HighScore");
    EXPECT_EQ(keys::MapHighScore(false, 8), "mapEasy8HighScore");
    EXPECT_EQ(keys::Chest(1), "Chest1");
    EXPECT_EQ(keys::ChestOpening(2), "Chest2-opening");
    EXPECT_EQ(keys::ContainerUnlocked(1), "ContainerUnlocked-1");
    EXPECT_EQ(keys::ChestTicks(2), "Chest2-ticks");
    // The argument counts from one but the number in the key counts from zero, so 1 gives
    // Watch_Ad_0; the chest keys above keep their number unchanged.
    EXPECT_EQ(keys::WatchAd(1), "Watch_Ad_0");
    EXPECT_EQ(keys::WatchAd(2), "Watch_Ad_1");
    EXPECT_EQ(keys::NotificationId(2, 11), "channel-2_notification-11");
    EXPECT_EQ(keys::NotificationId(4, 1), "channel-4_notification-1");
}

TEST(Keys, IrregularSpellingsAreKept) {
    // These constants are C strings: STREQ compares their characters, where EQ would compare
    // pointers.
    EXPECT_STREQ(keys::kTotalOil, "totaloil");
    EXPECT_STREQ(keys::kControllsType, "controllsType");
    EXPECT_STREQ(keys::kFirstTimeChallange, "FirstTimeChallange");
    EXPECT_STREQ(keys::kDebugConsole, "DEBUG_CONSOLE");
    EXPECT_STREQ(keys::kMiniChanel11, "mini_chanel_11");
}

}  // namespace
}  // namespace dw
