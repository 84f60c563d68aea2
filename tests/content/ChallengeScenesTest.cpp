// The five daily challenge scenes as the game builds them: each a challenge with its own
// car standing at the start, frozen until the start card is tapped, paying gears and oil
// at prize nodes and ending at exactly one of them; pits end the run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineHarness.h"
#include "content/GameAssets.h"
#include "content/GameScenes.h"
#include "content/autodrive/DrivingBot.h"
#include "level/FallZone.h"
#include "level/LevelController.h"
#include "level/PrizeNodeController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "state/Keys.h"

namespace dw::test {
namespace {

const GameAssets& Assets() {
    static const GameAssets assets = GameAssets::Generate();
    return assets;
}

struct Challenge {
    explicit Challenge(const std::string& name) : h(MakeGameScenes(Assets())), ui(*h.engine) {
        h.store->SetInt(keys::kFirstLaunch, 1);
        h.store->SetInt(keys::kCurrentMoney, 500);
        h.store->SetInt(keys::kTotalOil, 7);
        h.engine->LoadSceneNow(*h.engine->sceneTable().Resolve(name));
        h.Frames(1);
    }
    Engine& engine() { return *h.engine; }
    LevelController& level() { return *LevelController::_instance; }
    std::vector<PrizeNodeController*> Prizes() {
        std::vector<PrizeNodeController*> out;
        for (const auto& o : engine().activeScene().objects())
            if (auto* p = o->GetComponent<PrizeNodeController>()) out.push_back(p);
        return out;
    }
    int Count(const std::string& tag) {
        int n = 0;
        for (const auto& o : engine().activeScene().objects()) n += o->tag == tag;
        return n;
    }
    void Tap() {
        ASSERT_TRUE(ui.ClickAt("Canvas Start/TapToStart"));
        h.Frames(1);
    }

    EngineHarness h;
    ui::UiSystem ui;
};

class ChallengeScene : public ::testing::TestWithParam<const char*> {};

TEST_P(ChallengeScene, StartsFrozenWithItsOwnCarUntilTapped) {
    Challenge c(GetParam());
    LevelController& level = c.level();
    EXPECT_TRUE(level.isChallange);
    EXPECT_FALSE(level.isTutorial);
    // The car stood in the scene: one object tagged "Player", none made from a template.
    EXPECT_EQ(c.Count("Player"), 1);
    ASSERT_TRUE(level.player);
    EXPECT_EQ(level.player->localScale().x, 0.3f);
    EXPECT_EQ(level.moneyText->text(), "500");
    const Vec3 start = level.player->position();

    c.h.Frames(120);
    EXPECT_EQ(c.engine().timeScale(), 0.f);
    EXPECT_EQ(level.player->position().x, start.x) << "nothing moves before the tap";
    c.Tap();
    EXPECT_EQ(c.engine().timeScale(), 1.f);
    EXPECT_EQ(c.engine().FindPath("Canvas Start/TapToStart"), nullptr);
    // The start lights release the car in their own time after the tap.
    c.engine().input().KeyDown(Key::Up);
    c.h.RunFor(4.0);
    EXPECT_GT(level.player->position().x, start.x + 2.f) << "the car drives after the lights";
}

TEST_P(ChallengeScene, PaysGearsAndOilAtPrizesAndEndsAtOne) {
    Challenge c(GetParam());
    int ends = 0, pickups = 0;
    for (PrizeNodeController* p : c.Prizes()) {
        EXPECT_GT(p->gears, 0) << p->gameObject().name;
        EXPECT_GT(p->oil, 0) << p->gameObject().name;
        if (p->isTrigger)
            ++pickups;
        else
            ++ends;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_GE(pickups, 2);
    EXPECT_EQ(c.engine().FindWithTag("EndFlag"), nullptr) << "a challenge ends at its prize";
}

INSTANTIATE_TEST_SUITE_P(Daily, ChallengeScene,
                         ::testing::Values("Daily1", "Daily2", "Daily3", "Daily4", "Daily5"));

// Every pit the planks cross has a floor that ends the run.
TEST(ChallengeScenes, PitsEndTheRun) {
    for (const char* name : {"Daily2", "Daily4"}) {
        Challenge c(name);
        int zones = 0;
        for (const auto& o : c.engine().activeScene().objects())
            zones += o->GetComponent<FallZone>() != nullptr;
        EXPECT_GE(zones, 2) << name;
    }
}

// Over each canyon of Sky Platforms a dark chasm, not ground, fills the drop from the lips
// to below the floor that ends the run, drawn over the ground and under the planks.
// Every floor that ends a run (a fall into a canyon or a pit) lies under a dark chasm
// drawn from the lips down past it, over the ground and the hills behind and under the
// planks: the gaps of Sky Platforms and Spinner Park read as drops. The other challenges
// have no gap.
TEST(ChallengeScenes, EveryGapReadsAsADrop) {
    struct Case {
        const char* scene;
        int gaps;
    };
    for (const Case k : {Case{"Daily1", 0}, Case{"Daily2", 2}, Case{"Daily3", 0}, Case{"Daily4", 4},
                         Case{"Daily5", 0}}) {
        Challenge c(k.scene);
        std::vector<const TerrainRenderer*> dark;
        for (const auto& o : c.engine().activeScene().objects())
            if (auto* t = o->GetComponent<TerrainRenderer>(); t && t->fillTexture.empty())
                dark.push_back(t);
        int floors = 0, covered = 0;
        for (const auto& o : c.engine().activeScene().objects()) {
            if (!o->GetComponent<FallZone>()) continue;
            ++floors;
            const float x = o->position().x, y = o->position().y;
            const float half = o->GetComponent<BoxCollider2D>()->size().x * 0.5f;
            for (const TerrainRenderer* t : dark) {
                const auto& top = t->surface();
                if (top.front().x <= x - half + 0.5f && top.back().x >= x + half - 0.5f &&
                    t->bottom() < y && t->sortingOrder > 0 && t->fillColor.r < 0.2f) {
                    ++covered;
                    break;
                }
            }
        }
        EXPECT_EQ(floors, k.gaps) << k.scene;
        EXPECT_EQ(covered, k.gaps) << k.scene;
    }
}

// The spinners turn and the gliders glide only once the challenge is under way.
TEST(ChallengeScenes, MovingPlanksWaitForTheTap) {
    Challenge c("Daily4");
    SceneObject* spinner = c.engine().Find("Spinner1");
    ASSERT_NE(spinner, nullptr);
    const float before = spinner->rotation();
    c.h.Frames(60);
    EXPECT_EQ(spinner->rotation(), before);
    c.Tap();
    c.h.RunFor(1.0);
    EXPECT_NEAR(spinner->rotation() - before, 16.f, 1.f);
}

// The driving bot plays the ice challenge to its golden prize: the finish panel shows
// what the run paid.
TEST(ChallengeScenes, TheBotFinishesOnTheIceAndThePanelShowsTheGains) {
    Challenge c("Daily3");
    c.Tap();
    DrivingBot bot(c.engine(), c.ui);
    for (int f = 0; f < 60 * 60 && !bot.finished(); ++f) {
        bot.BeforeFrame(1.f / 60.f);
        c.engine().Frame(1.f / 60.f);
    }
    ASSERT_TRUE(bot.finished());
    const int gears = c.h.store->GetInt(keys::kCurrentMoney) - 500;
    const int oil = c.h.store->GetInt(keys::kTotalOil) - 7;
    EXPECT_GE(gears, 120);
    EXPECT_GE(oil, 3);
    SceneObject* results = c.level().mapFinishPanel->GetChild(0)->GetChild(1);
    EXPECT_EQ(results->GetChild(0)->GetComponent<ui::Text>()->text(),
              "GEARS:         " + std::to_string(gears));
    EXPECT_EQ(results->GetChild(1)->GetComponent<ui::Text>()->text(),
              "Oil:             " + std::to_string(oil));
}

}  // namespace
}  // namespace dw::test
