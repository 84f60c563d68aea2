// A new player plays from the first start with the keyboard alone, through a script as
// the command line runs it: the tutorial's licence form (a typed name), the menu, free
// gears from the shop, a car bought in the garage, gas bound to another key in the controls
// panel, a run driven with it, paused and resumed by keys, paused again and left for the
// menu; the binding is still there when the store is opened again.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "app/ScriptedFirstStart.h"
#include "platform/core/Engine.h"
#include "platform/store/Store.h"
#include "level/LevelController.h"
#include "state/StoredBindings.h"
#include "state/Keys.h"

namespace dw {
namespace {

constexpr char kScript[] = R"(# A new player with the keyboard alone, from the first start to a paused run and back.
frames 2
key down Up             # full gas through the tutorial to its flag
wait 45
key up Up
frames 2
key tap Return          # the licence form opens on its name field: Enter starts typing
frames 1
type "Ana"
frames 1
key tap Return          # ends the name and hands in the form
wait 3
# Home, DRIVE focused. Free gears from the shop first.
key tap Up              # the ring shows on DRIVE
frames 1
key tap Up              # Garage
frames 1
key tap Up              # the oil pill's plus
frames 1
key tap Right           # the shop
frames 1
key tap Return          # opens it; the ring moves onto its first prize
wait 1
key tap Right           # the crate of gears
frames 1
key tap Return          # +2500
frames 1
key tap Escape          # shop closed; the ring goes back to DRIVE
wait 1
key tap Up              # Garage
frames 1
key tap Return          # the garage, its first car
wait 1
key tap Right           # the second car's buy control
frames 1
key tap Return          # bought for 1500
wait 1
key tap Escape          # closes whatever the purchase opened (the rate-us prompt)
wait 1
key tap Escape
wait 1
# A binding changed: gas on G instead of Up, in the settings' controls panel.
key tap Up              # Garage
frames 1
key tap Up              # the oil pill's plus
frames 1
key tap Right           # the shop
frames 1
key tap Right           # statistics
frames 1
key tap Right           # settings
frames 1
key tap Return          # opens them
wait 1
key tap Down            # the control schemes
frames 1
key tap Down            # the debug console
frames 1
key tap Left            # keys and pad
frames 1
key tap Return          # the controls panel, the ring on gas's first key
wait 1
key tap Return          # waits for a key
frames 2
key tap G               # gas on G
frames 2
key tap Escape          # back to the settings
wait 1
key tap Escape          # and home, the ring on DRIVE
wait 1
key tap Return          # DRIVE
wait 5
key down Up             # no longer gas
wait 1
key up Up
frames 2
key down G              # gas now
wait 2
key up G
frames 2
key tap Escape          # pause
frames 2
key tap P               # resume
frames 30
key tap P               # pause again
frames 2
key tap Down            # the ring shows on RESUME
frames 1
key tap Down            # RETRY
frames 1
key tap Right           # MENU
frames 1
key tap Return
wait 3
)";

TEST(KeyOnlyScript, ANewPlayerReachesAPausedRunAndTheMenuAgainWithKeysAlone) {
    test::ScriptedFirstStart game(kScript);
    Engine& engine = game.engine();
    std::set<std::string> seen;
    bool paused = false;
    std::optional<float> lastX;
    float upDrive = 0.f, drive = 0.f;
    while (game.Step()) {
        seen.insert(engine.activeScene().name());
        paused |= engine.FindPath("Canvas Panels/PausePanel") != nullptr;
        // How far the car goes in the frames Up is held, and in those G is.
        const LevelController* level = LevelController::_instance.get();
        if (level && level->player && engine.activeScene().name() == "Map1easy") {
            const float x = level->player->position().x;
            if (lastX && engine.input().GetKey(Key::Up)) upDrive += x - *lastX;
            if (lastX && engine.input().GetKey(Key::G)) drive += x - *lastX;
            lastX = x;
        }
    }
    ASSERT_EQ(game.error(), "");
    EXPECT_EQ(seen, (std::set<std::string>{"MainMenu", "MapTutorial", "Map1easy"}));
    EXPECT_TRUE(paused);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    Store& store = game.store();
    EXPECT_EQ(store.GetString(keys::kPlayerName), "Ana");
    EXPECT_EQ(store.GetString(keys::kUnlockedCars).substr(0, 4), "1|1|") << "the second car bought";
    EXPECT_GE(store.GetInt(keys::kCurrentMoney), 1000) << "2500 from the shop, 1500 paid";
    EXPECT_EQ(store.GetString("KeyBindingGas"), "G|W");
    EXPECT_LT(upDrive, 0.5f) << "Up no longer drives";
    EXPECT_GT(drive, 3.f) << "G drives";
    game.Quit();
    // A new start of the game reads the binding back.
    auto reopened = Store::Open(game.folder());
    EXPECT_EQ(ReadBindings(*reopened).of(Action::Gas).keys, (std::array<Key, 2>{Key::G, Key::W}));
}

}  // namespace
}  // namespace dw
