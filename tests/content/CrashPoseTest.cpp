// A roof crash on a real map: a still picture of the car stays where it lay while the
// game-over panel fades in, and everything the crash does to the run happens in the very
// frame it did without the picture.

#include <gtest/gtest.h>

#include <cmath>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "content/GameScenes.h"
#include "level/CrashPose.h"
#include "level/LevelController.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "state/Keys.h"

namespace dw {
namespace {

struct CrashRun {
    int flipFrame = -1;   // FlipsOnRoof went up
    int panelFrame = -1;  // the game-over panel came up
    int frozenFrame = -1; // the time scale went to 0
    int carOffFrame = -1;
    int wreckFrame = -1;
    float carRotation = 0.f;
    Vec3 carAt;
    int gears = 0;
};

// Map 1 from the start: once released the car is turned on its roof a little above the
// ground. `picture` off runs the same level without the still picture.
CrashRun Crash(bool picture, test::EngineHarness& h) {
    h.engine->LoadSceneNow(1);
    h.Frames(1);
    SceneObject* gc = h.engine->FindWithTag("GameController");
    auto* pose = gc->GetComponent<CrashPose>();
    EXPECT_NE(pose, nullptr);
    if (pose) pose->SetEnabled(picture);
    auto* level = gc->GetComponent<LevelController>();
    h.RunFor(2.0);
    SceneObject* car = h.engine->FindWithTag("Player");
    const Vec3 at = car->position();
    car->SetPosition({at.x, at.y + 0.6f, at.z});
    car->SetRotation(180.f);
    CrashRun r;
    const int flipsBefore = h.store->GetInt(keys::kFlipsOnRoof);
    for (int f = 0; f < 240 && r.wreckFrame < 0; ++f) {
        if (car->activeSelf()) {
            r.carRotation = car->rotation();
            r.carAt = car->position();
        }
        h.Frames(1);
        if (r.flipFrame < 0 && h.store->GetInt(keys::kFlipsOnRoof) > flipsBefore) r.flipFrame = f;
        if (r.panelFrame < 0 && level->gameOverPanel->activeSelf()) r.panelFrame = f;
        if (r.frozenFrame < 0 && h.engine->time().timeScale == 0.f) r.frozenFrame = f;
        if (r.carOffFrame < 0 && !car->activeSelf()) r.carOffFrame = f;
        if (r.wreckFrame < 0 && pose && pose->showing()) r.wreckFrame = f;
        if (r.panelFrame >= 0 && f > r.panelFrame + 2) break;
    }
    r.gears = h.store->GetInt(keys::kCurrentMoney);
    return r;
}

TEST(CrashPose, TheCrashStaysInViewWhileThePanelFadesInAndTheRunChangesInTheSameFrame) {
    test::EngineHarness plain(MakeGameScenes(test::LevelAssets()));
    const CrashRun without = Crash(false, plain);
    test::EngineHarness h(MakeGameScenes(test::LevelAssets()));
    const CrashRun with = Crash(true, h);

    ASSERT_GE(without.flipFrame, 0) << "the car landed on its roof";
    EXPECT_EQ(with.flipFrame, without.flipFrame);
    EXPECT_EQ(with.panelFrame, without.panelFrame);
    EXPECT_EQ(with.frozenFrame, without.frozenFrame);
    EXPECT_EQ(with.carOffFrame, without.carOffFrame);
    EXPECT_EQ(with.gears, without.gears);
    EXPECT_EQ(without.wreckFrame, -1);
    EXPECT_EQ(with.wreckFrame, with.carOffFrame) << "drawn in the frame the car went off";

    SceneObject* gc = h.engine->FindWithTag("GameController");
    auto* pose = gc->GetComponent<CrashPose>();
    auto* level = gc->GetComponent<LevelController>();
    SceneObject* car = level->player.get();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(pose->wreck);
    // The body's picture lies where the car lay, upside down, at the car's size.
    SceneObject* body = pose->wreck->GetChild(0);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(body->GetComponent<SpriteRenderer>()->sprite.texture,
              car->GetComponent<SpriteRenderer>()->sprite.texture);
    EXPECT_NEAR(body->position().x, with.carAt.x, 0.2f);
    EXPECT_NEAR(body->position().y, with.carAt.y, 0.2f);
    EXPECT_GT(std::abs(std::remainder(body->rotation(), 360.f)), 120.f);
    EXPECT_FLOAT_EQ(body->lossyScale().x, car->lossyScale().x);

    // The panel fades in over the picture; the picture stays all the while.
    auto* fade = level->gameOverPanel->GetComponent<ui::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_LT(fade->alpha, 0.3f);
    float alpha = fade->alpha;
    for (int i = 0; i < 4; ++i) {
        h.RunFor(0.15);
        EXPECT_GT(fade->alpha, alpha);
        EXPECT_TRUE(pose->showing());
        alpha = fade->alpha;
    }
    h.RunFor(0.2);
    EXPECT_FLOAT_EQ(fade->alpha, 1.f);
    EXPECT_TRUE(pose->showing());
    EXPECT_FALSE(car->activeSelf());

    // The car back on the track takes the picture away.
    car->SetActive(true);
    h.Frames(1);
    EXPECT_FALSE(pose->showing());
}

}  // namespace
}  // namespace dw
