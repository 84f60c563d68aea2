// The key-only first start played again with a gamepad alone, through a script as the
// command line runs it: SDL's virtual pad, its presses through SDL's game-controller layer
// into the game. The tutorial on the trigger, the licence form (the name still typed), the
// menu on the d-pad and A/B, free gears, a car bought, a run started and paused with Start,
// and back to the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/ScriptedFirstStart.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "state/Keys.h"

namespace dw {
namespace {

// Each button press is spelled out as down, a frame, then up, so at least one frame runs while the
// button is held. The menu steps are relative moves of the focus ring, so a control added or moved
// on that path shifts every later press. The test below relies on the 0.6 trigger, the -0.5 stick,
// the typed name and the single purchase.
constexpr char kScript[] = R"(# A new player with a gamepad alone, from the first start to a paused run and back.
frames 2
axis righttrigger 1     # full gas through the tutorial to its flag
wait 45
axis righttrigger 0
frames 2
pad down a              # the licence form opens on its name field: A starts typing
frames 1
pad up a
frames 1
type "Ana"
frames 1
pad down a              # ends the name and hands in the form
frames 1
pad up a
wait 3
# Home, DRIVE focused. Free gears from the shop first.
pad down dpup           # the ring shows on DRIVE
frames 1
pad up dpup
frames 1
pad down dpup           # Garage
frames 1
pad up dpup
frames 1
pad down dpup           # the oil pill's plus
frames 1
pad up dpup
frames 1
pad down dpright        # the shop
frames 1
pad up dpright
frames 1
pad down a              # opens it; the ring moves onto its first prize
frames 1
pad up a
wait 1
pad down dpright        # the crate of gears
frames 1
pad up dpright
frames 1
pad down a              # +2500
frames 1
pad up a
frames 1
pad down b              # shop closed; the ring goes back to DRIVE
frames 1
pad up b
wait 1
pad down dpup           # Garage
frames 1
pad up dpup
frames 1
pad down a              # the garage, its first car
frames 1
pad up a
wait 1
pad down dpright        # the second car's buy control
frames 1
pad up dpright
frames 1
pad down a              # bought for 1500
frames 1
pad up a
wait 1
pad down b              # closes whatever the purchase opened (the rate-us prompt)
frames 1
pad up b
wait 1
pad down b
frames 1
pad up b
wait 1
pad down a              # DRIVE
frames 1
pad up a
wait 5
axis righttrigger 0.6   # a little gas and tilt, as far as they are pushed
axis leftx -0.5
wait 1
axis righttrigger 0
axis leftx 0
pad down start          # pause
frames 1
pad up start
frames 2
pad down start          # resume
frames 1
pad up start
frames 30
pad down start          # pause again
frames 1
pad up start
frames 2
pad down dpdown         # the ring shows on RESUME
frames 1
pad up dpdown
frames 1
pad down dpdown         # RETRY
frames 1
pad up dpdown
frames 1
pad down dpright        # MENU
frames 1
pad up dpright
frames 1
pad down a
frames 1
pad up a
wait 3
)";

TEST(GamepadScript, ANewPlayerReachesAPausedRunAndTheMenuAgainWithAPadAlone) {
    test::ScriptedFirstStart game(kScript);
    Engine& engine = game.engine();
    std::set<std::string> seen;
    bool paused = false;
    bool pausedByPad = false;
    // Both start at rest and keep the extreme seen: the lowest value for tilt, since the stick is
    // pushed left, and the highest for drive.
    float tilt = 0.f;
    float drive = 0.f;
    // State is sampled after each step because the pause panel and the pushed axes are gone again
    // by the time the script ends.
    while (game.Step()) {
        seen.insert(engine.activeScene().name());
        const bool pausedNow = engine.FindPath("Canvas Panels/PausePanel") != nullptr;
        // Must run before `paused` is updated: `!paused` limits the device check to the first
        // frame the panel is seen. With the two lines swapped, this could never become true.
        pausedByPad |= pausedNow && !paused && engine.input().lastDevice() == InputDevice::Gamepad;
        paused |= pausedNow;
        // The tutorial is driven with the trigger at 1, which would otherwise hide the 0.6 of the
        // run in the maximum.
        if (engine.activeScene().name() == "Map1easy") {
            tilt = std::min(tilt, engine.input().GetAxisRaw("Horizontal"));
            drive = std::max(drive, engine.input().GetAxisRaw("Vertical"));
        }
    }
    // Checked first, since a script that stopped early would make the expectations below fail
    // misleadingly.
    ASSERT_EQ(game.error(), "");
    EXPECT_EQ(seen, (std::set<std::string>{"MainMenu", "MapTutorial", "Map1easy"}));
    EXPECT_TRUE(paused);
    EXPECT_TRUE(pausedByPad) << "the pause came from the pad's Start";
    // A push of 0.5 less a dead zone of 0.15, over the remaining 0.85: 0.35 / 0.85, about -0.412
    // to the left.
    EXPECT_NEAR(tilt, -0.5f / 0.85f + 0.15f / 0.85f, 1e-3f) << "the stick's tilt, rescaled";
    // The same rescaling with a dead zone of 0.1: (0.6 - 0.1) / 0.9, about 0.556.
    EXPECT_NEAR(drive, 0.5f / 0.9f, 1e-3f) << "the trigger's drive, rescaled";
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    Store& store = game.store();
    EXPECT_EQ(store.GetString(keys::kPlayerName), "Ana");
    EXPECT_EQ(store.GetString(keys::kUnlockedCars).substr(0, 4), "1|1|") << "the second car bought";
    // A lower bound, because coins collected while driving add to the 1000 left over.
    EXPECT_GE(store.GetInt(keys::kCurrentMoney), 1000) << "2500 from the shop, 1500 paid";
}

}  // namespace
}  // namespace dw
