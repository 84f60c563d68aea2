// A car dropping into a pit's fall zone is out of the run: the challenge shows its
// game-over panel, and a touch by anything else changes nothing.

#include <gtest/gtest.h>

#include "FixtureLevel.h"
#include "level/FallZone.h"
#include "state/Keys.h"

namespace dw::test {
namespace {

SceneObject& AddFallZone(FixtureGame& g, Vec2 at) {
    SceneObject& zone =
        MakeTrigger(g.engine().activeScene(), "Pit", "Untagged", at.x, at.y, {3.f, 1.f});
    zone.AddComponent<FallZone>();
    return zone;
}

TEST(FallZone, ACarFallingInEndsTheChallenge) {
    FixtureGame g({.challenge = true, .startLights = false});
    g.LoadLevel();
    g.level().Resume(nullptr);
    // The car is dropped from above into a zone lying on the ground.
    g.carObject().SetPosition({10.f, 3.f, 0.f});
    AddFallZone(g, {10.f, 0.5f});
    ASSERT_TRUE(g.RunUntil([&] { return !g.carObject().activeSelf(); }, 2.0));
    EXPECT_TRUE(g.level().gameOverPanel->activeSelf());
    EXPECT_FALSE(g.level().gameOverPanel->GetChild(0)->GetChild(1)->activeSelf());
    EXPECT_EQ(g.engine().timeScale(), 0.f);
    EXPECT_EQ(g.store().GetInt(keys::kFlipsOnRoof), 0);
}

TEST(FallZone, OtherBodiesFallThroughUnnoticed) {
    FixtureGame g({.challenge = true, .startLights = false});
    g.LoadLevel();
    g.level().Resume(nullptr);
    SceneObject& rock = g.engine().activeScene().CreateObject("Rock");
    rock.SetPosition({-20.f, 3.f, 0.f});
    rock.AddComponent<Rigidbody2D>();
    rock.AddComponent<CircleCollider2D>(0.3f);
    AddFallZone(g, {-20.f, 0.5f});
    g.h->RunFor(1.5);
    EXPECT_TRUE(g.carObject().activeSelf());
    EXPECT_FALSE(g.level().gameOverPanel->activeSelf());
    EXPECT_EQ(g.engine().timeScale(), 1.f);
}

}  // namespace
}  // namespace dw::test
