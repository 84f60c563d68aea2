// A gliding plank reaches the end of its travel at half its period, returns at the end of
// it, and carries what stands on it.

#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "level/PlankGlider.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw::test {
namespace {

TEST(PlankGlider, GoesOutAndBackCarryingItsLoad) {
    SceneTable table;
    table.Add("Glide", [](Scene& s) {
        SceneObject& plank = s.CreateObject("Plank");
        plank.SetPosition({0.f, 0.f, 0.f});
        plank.AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
        plank.AddComponent<BoxCollider2D>(Vec2{4.f, 0.2f}, Collider2DDef{.friction = 1.f});
        auto& glider = plank.AddComponent<PlankGlider>();
        glider.travel = {6.f, 2.f};
        glider.period = 4.f;
        SceneObject& box = s.CreateObject("Box");
        box.SetPosition({0.f, 0.36f, 0.f});
        box.AddComponent<Rigidbody2D>();
        box.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}, Collider2DDef{.friction = 1.f});
    });
    EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    h.Frames(1);
    SceneObject* plank = h.engine->Find("Plank");
    SceneObject* box = h.engine->Find("Box");
    // Steps of 0.02 s in frames of 0.02 s: two seconds are 100 steps.
    h.Frames(100, 0.02f);
    EXPECT_NEAR(plank->position().x, 6.f, 1e-3f);
    EXPECT_NEAR(plank->position().y, 2.f, 1e-3f);
    EXPECT_NEAR(box->position().x, 6.f, 0.3f) << "the load rides along";
    h.Frames(100, 0.02f);
    EXPECT_NEAR(plank->position().x, 0.f, 1e-3f);
    EXPECT_NEAR(plank->position().y, 0.f, 1e-3f);
    EXPECT_NEAR(box->position().x, 0.f, 0.3f);
}

}  // namespace
}  // namespace dw::test
