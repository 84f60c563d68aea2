// The tutorial scene as the game builds it: a tutorial level with its own car, two hint
// boards that show the chosen controls, a start-over control, and the licence form at the
// flag in place of the finish panel.

#include <gtest/gtest.h>

#include <string>

#include "EngineHarness.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "level/LevelController.h"
#include "level/TutorialFinishController.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace dw::test {
namespace {

const GameAssets& Assets() {
    static const GameAssets assets = GameAssets::Generate();
    return assets;
}

struct Tutorial {
    explicit Tutorial(int controllsType) : h(MakeGameScenes(Assets())), ui(*h.engine) {
        h.store->SetInt(keys::kControllsType, controllsType);
        h.engine->LoadSceneNow(*h.engine->sceneTable().Resolve("MapTutorial"));
        h.Frames(1);
    }
    EngineHarness h;
    ui::UiSystem ui;
};

TEST(TutorialScene, IsATutorialWithItsOwnCarAndTheFormAtTheFlag) {
    Tutorial t(2);
    LevelController& level = *LevelController::_instance;
    EXPECT_TRUE(level.isTutorial);
    EXPECT_FALSE(level.isChallange);
    ASSERT_TRUE(level.player);
    EXPECT_EQ(level.player->name, "Car0");
    SceneObject* flag = t.h.engine->FindWithTag("EndFlag");
    ASSERT_NE(flag, nullptr);
    auto* finish = flag->GetComponent<TutorialFinishController>();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(level.mapFinishPanel.get(), finish->driverLicence.get());
    EXPECT_FALSE(finish->driverLicence->activeSelf());
    EXPECT_TRUE(finish->mainInputField);
}

TEST(TutorialScene, HintBoardsShowTheChosenControls) {
    struct Case {
        int controllsType;
        const char* pictures[2];
        float scale;
    };
    for (const Case c : {Case{1, {"tutorial/joysticks", "tutorial/joysticks"}, 0.2f},
                         Case{2, {"tutorial/buttons_drive", "tutorial/buttons_tilt"}, 0.1f}}) {
        Tutorial t(c.controllsType);
        const std::vector<SceneObject*> boards = t.h.engine->FindAllWithTag("JoyDraw");
        ASSERT_EQ(boards.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const auto* look = boards[i]->GetComponent<SpriteRenderer>();
            EXPECT_EQ(look->sprite.texture, c.pictures[i]) << c.controllsType;
            EXPECT_EQ(boards[i]->localScale().x, c.scale);
            // Whatever the scheme, a board stands about 2.6 m wide.
            EXPECT_NEAR(look->bounds().size.x, 2.6f, 0.01f);
        }
    }
}

// Played from the keyboard or a pad, the board by the start names that device's keys or
// buttons from the bindings in place of its picture of the touch pedals.
TEST(TutorialScene, TheBoardNamesTheBoundKeysOrPadButtonsWhenThoseDrive) {
    Tutorial t(2);
    Bindings b = Bindings::Defaults();
    b.SetKey(Action::Gas, 0, Key::G);
    t.h.engine->input().SetBindings(b);
    t.h.Frames(2);
    SceneObject* board = t.h.engine->FindPath("DriveHint");
    ASSERT_NE(board, nullptr);
    auto* picture = board->GetComponent<SpriteRenderer>();
    const auto plate = [&] { return t.h.engine->FindPath("Canvas HUD/DriveHintKeys/Text"); };
    ASSERT_NE(plate(), nullptr) << "the keyboard is the device until another is used";
    EXPECT_EQ(plate()->GetComponent<ui::Text>()->text(), "G/W gas\nDown/S reverse");
    EXPECT_FALSE(picture->enabled());

    t.h.engine->input().PadDown(PadButton::A);
    t.h.Frames(1);
    ASSERT_NE(plate(), nullptr);
    EXPECT_EQ(plate()->GetComponent<ui::Text>()->text(), "\u2191 gas\n\u2193 reverse");

    t.h.engine->input().PushPointer({0, PointerEvent::Phase::Down, 5.f, 700.f});
    t.h.engine->input().PushPointer({0, PointerEvent::Phase::Up, 5.f, 700.f});
    t.h.Frames(1);
    EXPECT_EQ(plate(), nullptr);
    EXPECT_TRUE(picture->enabled());
}

TEST(TutorialScene, ThePausePanelStartsTheTutorialOver) {
    Tutorial t(2);
    SceneObject* car = LevelController::_instance->player.get();
    car->SetPosition({30.f, 5.f, 0.f});
    ASSERT_TRUE(t.ui.ClickAt("Canvas HUD/PauseButton"));
    t.h.Frames(1);
    ASSERT_TRUE(t.ui.ClickAt("Canvas Panels/PausePanel/Window/RetryTutorial"));
    t.h.Frames(2);
    EXPECT_EQ(t.h.engine->activeScene().name(), "MapTutorial");
    EXPECT_LT(LevelController::_instance->player->position().x, 0.f) << "back at the start";
    EXPECT_EQ(t.h.engine->timeScale(), 1.f);
}

}  // namespace
}  // namespace dw::test
