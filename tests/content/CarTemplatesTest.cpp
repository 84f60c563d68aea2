// Nine car templates, each a complete car with its own handling, laid under its art.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "EngineHarness.h"
#include "LevelAssets.h"
#include "content/cars/CarHandling.h"
#include "content/cars/CarTemplates.h"
#include "content/levels/LevelLayers.h"
#include "level/CarController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleEffect.h"

namespace dw {
namespace {

// Instantiates the nine templates side by side in an empty scene and checks the parts and handling
// values of each copy. Required pointers use ASSERT, because the lines after them dereference
// them.
TEST(CarTemplates, EveryIndexBuildsACompleteCar) {
    const ArtLibrary& art = test::LevelAssets().art;
    const auto templates = MakeCarTemplates(art);
    ASSERT_EQ(templates.size(), 9u);
    ASSERT_EQ(MakeMiniCars(art).size(), 9u);
    for (const Sprite& mini : MakeMiniCars(art)) EXPECT_TRUE(mini.valid());

    SceneTable table;
    table.Add("Garage", [](Scene&) {});
    test::EngineHarness h(std::move(table));
    h.engine->LoadSceneNow(0);
    // Collects one tuple of handling values per car. A set drops equal tuples, so its size stays 9
    // only if no two cars match in all six values; sharing some of them is fine.
    std::set<std::tuple<float, float, float, int, bool, bool>> handlings;
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("car " + std::to_string(i));
        // Ten units apart, so that the cars do not start on top of each other.
        SceneObject& car = h.engine->Instantiate(templates[i], {10.f * i, 5.f, 0.f});
        EXPECT_EQ(car.tag, "Player");
        auto* c = car.GetComponent<CarController>();
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->enabled()) << "the level controller switches it on";
        EXPECT_NE(car.GetComponent<Rigidbody2D>(), nullptr);
        EXPECT_NE(car.GetComponent<PolygonCollider2D>(), nullptr);
        ASSERT_TRUE(c->roofCollider);
        // The roof has a collider on an object of its own, apart from the chassis polygon found on
        // the car's root.
        EXPECT_NE(&c->roofCollider->gameObject(), &car);
        ASSERT_TRUE(c->wheelJoint2DBack && c->wheelJoint2DFront);
        for (WheelJoint2D* j : {c->wheelJoint2DBack.get(), c->wheelJoint2DFront.get()}) {
            ASSERT_NE(j->connectedBody(), nullptr);
            EXPECT_NE(j->connectedBody()->gameObject().GetComponent<CircleCollider2D>(), nullptr);
            EXPECT_GT(j->suspension().frequency, 0.f);
        }
        EXPECT_TRUE(c->frontWheelParticle && c->backWheelParticle && c->exhaustParticle);
        ASSERT_TRUE(c->rayHitOrigin);
        EXPECT_TRUE(c->groundLayerMask.Contains(layers::kGround));
        EXPECT_GT(c->rayLenght, 0.f);
        EXPECT_TRUE(c->fwd || c->rwd);
        EXPECT_GT(c->slowingSpeed, 0.f);
        EXPECT_GT(c->jumpForce, 0);
        // The limit matches 90 degrees a step at 50 steps a second: 90 * 50 = 4500.
        EXPECT_LT(c->maxSpeed, 4500.f) << "Box2D turns a body at most 90 degrees a step";
        // Ties template i to row i of the handling table, so reordering one without the other
        // fails here.
        EXPECT_EQ(car.GetComponent<Rigidbody2D>()->mass(), HandlingOf(i).mass);
        handlings.insert({c->speed, c->maxSpeed, c->rotationSpeed, c->jumpForce, c->fwd, c->rwd});
    }
    EXPECT_EQ(handlings.size(), 9u) << "every car drives differently";
}

// The starter is the forgiving one: it climbs slower than the last cars but is heavy
// and grips with all four wheels.
TEST(CarTemplates, TheStarterIsGentleAndTheLastCarsFaster) {
    // Car 0 is the starter. Only cars 5 to 8 have to beat its speed; cars 1 to 4 are left free,
    // and its slowing speed may equal that of car 8 but not exceed it.
    const CarHandling& starter = HandlingOf(0);
    EXPECT_EQ(starter.drive, DriveWheels::All);
    for (int i = 5; i < 9; ++i) EXPECT_GT(HandlingOf(i).speed, starter.speed) << i;
    EXPECT_LE(starter.slowingSpeed, HandlingOf(8).slowingSpeed);
}

}  // namespace
}  // namespace dw
