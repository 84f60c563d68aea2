/*
 * Checks which objects hear of a trigger contact, how often, and what disabling, destroying or
 * filtering does to contacts. Most tests slide a body without gravity through a static coin and
 * read a shared log, where "Car<Coin" means that the car's object heard the coin. Bodies start at
 * the origin at 5 m/s, or 0.1 m per step, so the number of steps decides whether they have reached
 * or passed the coin. The last two tests use solid contacts and read the result from the height of
 * a falling box.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>

#include "PhysicsTestScene.h"

namespace dw {
namespace {

using test::Count;
using test::PhysicsScene;
using test::TriggerLog;

// Calls `action` with the other collider on every trigger enter.
struct OnEnter : Behaviour {
    // The action receives the component itself as well, so that a lambda can reach the engine
    // through it.
    explicit OnEnter(std::function<void(OnEnter&, Collider2D&)> a) : action(std::move(a)) {}
    void OnTriggerEnter2D(Collider2D& other) override { action(*this, other); }
    std::function<void(OnEnter&, Collider2D&)> action;
};

// The coin has no body of its own, which makes its trigger part of the shared static body. A null
// log leaves out the listener; the string list is not owned and is written to while the scene
// runs.
SceneObject& MakeCoin(Scene& scene, Vec2 at, std::vector<std::string>* log, float radius = 0.6f) {
    SceneObject& coin = scene.CreateObject("Coin");
    coin.tag = "Coin";
    coin.SetPosition(at);
    coin.AddComponent<CircleCollider2D>(radius, Collider2DDef{.isTrigger = true});
    if (log) coin.AddComponent<TriggerLog>(log);
    return coin;
}

// A two-fixture car body (chassis, roof on a child) gliding right at 5 m/s.
test::CarParts Glider(Scene& scene, std::vector<std::string>* log) {
    test::CarParts car;
    car.root = &scene.CreateObject("Car");
    car.body = &car.root->AddComponent<Rigidbody2D>(
        Rigidbody2DDef{.gravityScale = 0.f, .velocity = {5.f, 0.f}});
    car.chassis = &car.root->AddComponent<BoxCollider2D>(Vec2{2.f, 0.5f});
    // The roof has no body, so its collider belongs to the car's body while its object still has a
    // listener of its own. Its lower edge, 0.45 - 0.2 = 0.25, meets the top of the chassis.
    SceneObject& roof = scene.CreateObject("Roof", car.root);
    roof.SetLocalPosition({0.f, 0.45f});
    car.roof = &roof.AddComponent<BoxCollider2D>(Vec2{1.f, 0.4f});
    car.root->AddComponent<TriggerLog>(log);
    roof.AddComponent<TriggerLog>(log);
    return car;
}

TEST(Triggers, EnterReachesBothSidesOncePerContact) {
    PhysicsScene w;
    std::vector<std::string> log;
    // With radius 0.6 at height 0.3 the coin spans -0.3 to 0.9 and so lies in the path of both
    // chassis and roof.
    MakeCoin(w.scene(), {4.f, 0.3f}, &log);
    Glider(w.scene(), &log);
    w.Steps(100);  // through the coin and well past it

    // The car's root hears the coin once although two of its fixtures entered; the roof
    // object hears its own fixture; the coin hears each collider that entered it.
    EXPECT_EQ(Count(log, "Car<Coin"), 1);
    EXPECT_EQ(Count(log, "Roof<Coin"), 1);
    EXPECT_EQ(Count(log, "Coin<Car"), 1);
    EXPECT_EQ(Count(log, "Coin<Roof"), 1);
    // The total rules out further entries, such as a second one for the car when the roof follows
    // the chassis in.
    EXPECT_EQ(log.size(), 4u);
}

TEST(Triggers, ReenteringFiresAgain) {
    PhysicsScene w;
    std::vector<std::string> log;
    MakeCoin(w.scene(), {4.f, 0.f}, &log, 0.3f);
    test::CarParts car = Glider(w.scene(), &log);
    w.Steps(100);
    // Moving the transform keeps the velocity, so the car needs no new push for its second pass.
    car.root->SetPosition({0.f, 0.f});  // back in front of the coin, still moving right
    w.Steps(100);
    EXPECT_EQ(Count(log, "Car<Coin"), 2);
}

// Box2D makes no contacts between a kinematic and a static body by default, so this pair needs
// separate care to be reported.
TEST(Triggers, KinematicBodyThroughStaticTriggerFires) {
    PhysicsScene w;
    std::vector<std::string> log;
    MakeCoin(w.scene(), {4.f, 0.f}, &log, 0.3f);
    SceneObject& lift = w.scene().CreateObject("Lift");
    lift.AddComponent<Rigidbody2D>(
        Rigidbody2DDef{.type = BodyType2D::Kinematic, .velocity = {5.f, 0.f}});
    lift.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
    lift.AddComponent<TriggerLog>(&log);
    // Four metres of travel: the front edge starts at 0.5 and reaches the coin's near side at 3.7
    // after about 32 steps.
    w.Steps(40);
    EXPECT_EQ(log, (std::vector<std::string>{"Coin<Lift", "Lift<Coin"}));
}

TEST(Triggers, KinematicWheelTurnedByItsTransformMeetsAStaticPointer) {
    PhysicsScene w;
    std::vector<std::string> log;
    SceneObject& pointer = w.scene().CreateObject("Pointer");
    pointer.SetPosition({0.f, 2.f});
    pointer.AddComponent<BoxCollider2D>(Vec2{0.2f, 0.4f}, Collider2DDef{.isTrigger = true});
    pointer.AddComponent<TriggerLog>(&log);
    SceneObject& wheel = w.scene().CreateObject("Wheel");
    wheel.AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
    for (int i = 0; i < 4; ++i) {
        SceneObject& sector = w.scene().CreateObject("Sector" + std::to_string(i), &wheel);
        // Turning the sector's object also turns its collider offset, which spreads the four boxes
        // around a circle of radius 2. Positive angles run counterclockwise, so a clockwise turn
        // brings Sector1 to the top next.
        sector.SetLocalRotation(90.f * i);
        sector.AddComponent<BoxCollider2D>(Vec2{0.3f, 0.3f}, Collider2DDef{.offset = {0.f, 2.f}});
    }
    // A quarter turn clockwise per 25 frames, as a spinner's Update would do it.
    for (int f = 0; f < 100; ++f) {
        // The wheel has no velocity; its motion comes from the transform alone. A sector moves
        // about 0.13 m per frame, less than the 0.5 m of combined width, so it can't jump over the
        // pointer.
        wheel.SetRotation(wheel.rotation() - 3.6f);
        w.Steps(1);
    }
    // Sector0 starts under the pointer; a full turn brings it back.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Pointer<Sector0", "Pointer<Sector1", "Pointer<Sector2",
                                        "Pointer<Sector3", "Pointer<Sector0"}));
}

// Both coins lie at the height of the chassis and have nearly the same front edge, so contacts
// with both can be waiting when the first callback runs.
TEST(Triggers, DestroyingOrDeactivatingDuringDispatchIsSafe) {
    PhysicsScene w;
    std::vector<std::string> log;
    SceneObject& a = MakeCoin(w.scene(), {4.f, 0.f}, &log);
    SceneObject& b = MakeCoin(w.scene(), {4.f, 0.1f}, &log);
    // A separate name would show up in the log if the second coin were told of the car after all.
    b.name = "Coin2";
    test::CarParts car = Glider(w.scene(), &log);
    // The first coin the car meets destroys the car and switches the other coin off.
    a.AddComponent<OnEnter>([&](OnEnter& self, Collider2D&) {
        // The car disappears while its own notification may still be due; its listeners must not
        // be called afterwards.
        self.engine().Destroy(car.root);
        b.SetActive(false);
    });
    w.Steps(100);
    // MakeCoin added the coin's log listener before the action, so this entry is written before
    // the car is destroyed. Nothing may follow it.
    EXPECT_EQ(log, (std::vector<std::string>{"Coin<Car"}));
    EXPECT_EQ(w.engine().Find("Car"), nullptr);
    EXPECT_EQ(w.physics().world().GetBodyCount(), 1);  // only the static body
}

TEST(Triggers, DisabledColliderStopsContactsUntilEnabled) {
    PhysicsScene w;
    std::vector<std::string> log;
    SceneObject& coin = MakeCoin(w.scene(), {4.f, 0.f}, &log, 0.3f);
    auto* trigger = coin.GetComponent<CircleCollider2D>();
    trigger->SetEnabled(false);
    test::CarParts car = Glider(w.scene(), &log);
    w.Steps(100);
    EXPECT_TRUE(log.empty());

    trigger->SetEnabled(true);
    // The first pass left the car at x = 10, beyond the coin, so it has to start over to meet the
    // enabled trigger.
    car.root->SetPosition({0.f, 0.f});
    w.Steps(100);
    EXPECT_EQ(Count(log, "Car<Coin"), 1);
}

TEST(Triggers, DisabledGroundLetsABoxFallThrough) {
    PhysicsScene w;
    SceneObject& ground = test::MakeGround(w.scene());
    SceneObject& box = w.scene().CreateObject("Box");
    box.SetPosition({0.f, 2.f});
    box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>();
    w.Steps(100);
    ASSERT_NEAR(box.position().y, 0.5f, 0.03f);
    // Box2D may have put the resting box to sleep by now. It has to be awake once its support is
    // gone, or it would hang in the air.
    ground.GetComponent<PolygonCollider2D>()->SetEnabled(false);
    w.Steps(50);
    EXPECT_LT(box.position().y, -2.f);
}

TEST(Triggers, LayerMatrixFiltersContacts) {
    PhysicsScene w;
    w.physics().SetLayerCollision(20, 8, false);
    SceneObject& ground = test::MakeGround(w.scene());
    ground.layer = 8;
    // Assigning the layer is a plain write that the existing collider doesn't notice, so its
    // filter is refreshed by hand. The ghost sets its layer before its collider is added and needs
    // no such call.
    ground.GetComponent<PolygonCollider2D>()->RefreshFilter();
    SceneObject& ghost = w.scene().CreateObject("Ghost");
    ghost.layer = 20;
    ghost.SetPosition({0.f, 2.f});
    ghost.AddComponent<Rigidbody2D>();
    ghost.AddComponent<BoxCollider2D>();
    w.Steps(50);
    EXPECT_LT(ghost.position().y, -1.f);

    ghost.SetPosition({0.f, 2.f});
    // The layers are given in the opposite order from the first call, so the pair must be
    // symmetric. The change also has to reach colliders that exist already, without a refresh.
    w.physics().SetLayerCollision(8, 20, true);
    w.Steps(100);
    EXPECT_NEAR(ghost.position().y, 0.5f, 0.03f);
    // A pair that was not set keeps colliding, even though layer 20 was part of the change.
    EXPECT_TRUE(w.physics().GetLayerCollision(3, 20));
}

}  // namespace
}  // namespace dw
