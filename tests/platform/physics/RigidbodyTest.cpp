/*
 * Checks the rigid body component against a real Box2D world: landing, teleports, interpolation,
 * forces, kinematic moves, child colliders, deactivation, scaling and polygon shapes. A test
 * builds objects in a fresh PhysicsScene, runs fixed steps of 0.02 s, then compares the transform,
 * the body and point queries. Changes made through a transform or a component have to show in the
 * body, its mass and the queries at once, so many checks come before the next step. Where a
 * definition sets no mass, the expected values follow from the area at 1 kg per square metre.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "PhysicsTestScene.h"

namespace dw {
namespace {

using test::kStep;
using test::PhysicsScene;

struct GroundCase {
    const char* name;
    // With 2000 segments across the 60 m from -30 to 30 an edge is about 3 cm long, so the 1 m box
    // slides and rests across many joints between edges.
    int segments;
    bool counterClockwise;
};

class DroppedBox : public ::testing::TestWithParam<GroundCase> {};

TEST_P(DroppedBox, LandsOnPolygonGround) {
    PhysicsScene w;
    std::vector<Vec2> outline =
        test::TerrainOutline(-30.f, 30.f, GetParam().segments, [](float) { return 0.f; });
    // Reversing the points keeps the shape but flips its winding, and the box has to be held up
    // for both orders.
    if (GetParam().counterClockwise) std::reverse(outline.begin(), outline.end());
    w.scene().CreateObject("Ground").AddComponent<PolygonCollider2D>(outline);
    SceneObject& box = w.scene().CreateObject("Box");
    box.SetPosition({1.f, 4.f});
    auto& rb = box.AddComponent<Rigidbody2D>();
    box.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});

    // Three seconds: the box's lower edge starts 3.5 m above the ground, and the remaining time
    // lets the bounce and the contact settle.
    w.Steps(150);

    // Resting on the surface: half its height up, within Box2D's contact skin.
    EXPECT_NEAR(box.position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box.position().x, 1.f, 0.02f);
    EXPECT_NEAR(rb.velocity().y, 0.f, 1e-2f);
    // Compared without a tolerance, since the transform and the body must hold the same position
    // after a step.
    EXPECT_EQ(box.position().xy(), rb.position());
}

INSTANTIATE_TEST_SUITE_P(Outlines, DroppedBox,
                         ::testing::Values(GroundCase{"ClockwiseQuad", 1, false},
                                           GroundCase{"CounterClockwiseQuad", 1, true},
                                           GroundCase{"TwoThousandSegments", 2000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero gravity leaves the 5 m/s as the sole motion, so positions can be worked out by hand: 0.1 m
// per step.
TEST(Rigidbody2D, TeleportByTransformKeepsVelocityAndResetsInterpolation) {
    PhysicsScene w;
    SceneObject& o = w.scene().CreateObject("Puck");
    auto& rb =
        o.AddComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0.f, .velocity = {5.f, 0.f}});
    o.AddComponent<CircleCollider2D>(0.5f);
    w.Steps(3);
    EXPECT_NEAR(o.position().x, 0.3f, 1e-4f);
    // Halfway between the last two steps, at x = 0.2 and x = 0.3.
    EXPECT_NEAR(rb.InterpolatedPose(0.5f).position.x, 0.25f, 1e-4f);

    o.SetPosition({100.f, 2.f});
    EXPECT_EQ(rb.position(), (Vec2{100.f, 2.f}));
    // Both ends of the interpolation must move with the teleport. If the older pose stayed at x =
    // 0.2, the puck would be drawn near x = 50 for a frame, streaking across the screen.
    EXPECT_EQ(rb.InterpolatedPose(0.5f).position, (Vec2{100.f, 2.f}));
    w.Steps(1);
    EXPECT_NEAR(rb.velocity().x, 5.f, 1e-4f);
    // One more step adds 5 * 0.02 = 0.1 m from the new place, which shows that the body itself
    // moved and kept its speed.
    EXPECT_NEAR(o.position().x, 100.1f, 1e-4f);
    EXPECT_NEAR(o.position().y, 2.f, 1e-5f);
}

// The transform holds the newest step while drawing lags behind it, and a child without a body has
// to lag together with its parent.
TEST(Rigidbody2D, RenderingDrawsChildrenBetweenTheLastTwoSteps) {
    PhysicsScene w;
    SceneObject& o = w.scene().CreateObject("Puck");
    o.AddComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0.f, .velocity = {5.f, 0.f}});
    o.AddComponent<CircleCollider2D>(0.5f);
    SceneObject& sprite = w.scene().CreateObject("Sprite", &o);
    sprite.SetLocalPosition({1.f, 0.f});
    w.harness.Frames(1, 0.03f);  // one step and half a step left over
    const float alpha = w.engine().time().fixedAlpha;
    // An assertion that stops the test, because the drawn position below is worked out for an
    // alpha of one half.
    ASSERT_NEAR(alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(o.position().x, 0.1f, 1e-5f);
    // The sprite has no body, so the pose comes from the one above it: the puck is drawn at (0 +
    // 0.1) / 2 = 0.05, and the local offset of 1 gives 1.05.
    const Pose2D drawn = Rigidbody2D::InterpolatedPoseOf(sprite, alpha);
    EXPECT_NEAR(drawn.position.x, 1.05f, 1e-5f);
    // With no body on the object or above it there is nothing to interpolate, and the result is
    // the object's own position.
    EXPECT_EQ(Rigidbody2D::InterpolatedPoseOf(w.scene().CreateObject("Loose"), alpha).position,
              (Vec2{0.f, 0.f}));
}

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    bool torque;
    float expected;  // velocity x (m/s) or angular velocity (deg/s) after one step
};

class Forces : public ::testing::TestWithParam<ForceCase> {};

// An impulse changes velocity by its full amount divided by mass or inertia, a force by that times
// the step. With 4 on 2 kg that is 2 m/s against 0.04 m/s; as torque on 1/3 kg·m² it is 12 rad/s
// against 0.24 rad/s, compared in degrees.
TEST_P(Forces, ChangeVelocityByModeAndMass) {
    PhysicsScene w;
    SceneObject& o = w.scene().CreateObject("Block");
    // Gravity and angular damping are switched off so that nothing but the applied force or torque
    // changes the velocity.
    auto& rb = o.AddComponent<Rigidbody2D>(
        Rigidbody2DDef{.mass = 2.f, .gravityScale = 0.f, .angularDamping = 0.f});
    o.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
    // The definition's mass must win over the 1 kg that the area of the box would give; the
    // expected values divide by it.
    ASSERT_NEAR(rb.mass(), 2.f, 1e-5f);
    if (GetParam().torque)
        rb.AddTorque(4.f, GetParam().mode);
    else
        rb.AddForce({4.f, 0.f}, GetParam().mode);
    w.Steps(1);
    const float got = GetParam().torque ? rb.angularVelocity() : rb.velocity().x;
    // The tolerance is relative, since the expected values range from 0.04 to about 688.
    EXPECT_NEAR(got, GetParam().expected, std::fabs(GetParam().expected) * 1e-3f);
}

// A 1 m box of 2 kg: inertia m(w²+h²)/12 = 1/3 kg·m².
INSTANTIATE_TEST_SUITE_P(
    Modes, Forces,
    ::testing::Values(ForceCase{"Impulse", ForceMode2D::Impulse, false, 2.f},
                      ForceCase{"Force", ForceMode2D::Force, false, 4.f / 2.f * kStep},
                      ForceCase{"TorqueImpulse", ForceMode2D::Impulse, true, 12.f * kRadToDeg},
                      ForceCase{"Torque", ForceMode2D::Force, true, 12.f * kStep* kRadToDeg}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Rigidbody2D, KinematicMovePositionArrivesAndStopsThere) {
    PhysicsScene w;
    SceneObject& o = w.scene().CreateObject("Lift");
    auto& rb = o.AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
    o.AddComponent<BoxCollider2D>();
    // Both moves are requests that the next step carries out; the position and rotation are
    // checked after it.
    rb.MovePosition({1.f, 2.f});
    rb.MoveRotation(30.f);
    w.Steps(1);
    EXPECT_NEAR(o.position().x, 1.f, 1e-4f);
    EXPECT_NEAR(o.position().y, 2.f, 1e-4f);
    EXPECT_NEAR(o.rotation(), 30.f, 1e-3f);
    // The move must leave no velocity behind, or the five further steps would carry the lift past
    // its target.
    EXPECT_EQ(rb.velocity(), (Vec2{0.f, 0.f}));
    w.Steps(5);
    EXPECT_NEAR(o.position().x, 1.f, 1e-4f);
}

TEST(Rigidbody2D, ChildCollidersAreFixturesOfTheNearestBody) {
    PhysicsScene w;
    SceneObject& root = w.scene().CreateObject("Root");
    SceneObject& child = w.scene().CreateObject("Child", &root);
    child.SetLocalPosition({2.f, 0.f});
    // Collider first, body afterwards: the collider moves from the static body.
    auto& childBox = child.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
    EXPECT_EQ(childBox.attachedRigidbody(), nullptr);
    // Adding the body takes over the collider that already exists on the child, with no call on
    // that collider.
    auto& rb = root.AddComponent<Rigidbody2D>();
    root.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});

    EXPECT_EQ(childBox.attachedRigidbody(), &rb);
    EXPECT_NEAR(rb.mass(), 2.f, 1e-5f);
    // Two unit squares centred at x = 0 and x = 2 balance at x = 1.
    EXPECT_NEAR(rb.centerOfMass().x, 1.f, 1e-5f);
    // The child's square sits 2 m to the right of the body, wherever the body goes.
    root.SetPosition({10.f, 5.f});
    EXPECT_EQ(w.physics().OverlapPoint({12.f, 5.f}), &childBox);
    // The child's former place must be empty, so its fixture has moved and was not duplicated.
    EXPECT_EQ(w.physics().OverlapPoint({2.f, 0.f}), nullptr);
}

TEST(Rigidbody2D, CollidersWithoutABodyShareOneStaticBody) {
    PhysicsScene w;
    // The coins stand 1 m apart with a radius of 0.3, so they don't overlap and a point query at a
    // centre can hit one coin at most.
    for (int i = 0; i < 300; ++i) {
        SceneObject& coin = w.scene().CreateObject("Coin");
        coin.SetPosition({static_cast<float>(i), 1.f});
        coin.AddComponent<CircleCollider2D>(0.3f, Collider2DDef{.isTrigger = true});
    }
    EXPECT_EQ(w.physics().world().GetBodyCount(), 1);
    // Sharing a body must not lose the owner: the query still leads back to the last coin's own
    // object.
    EXPECT_EQ(w.physics()
                  .OverlapPoint({299.f, 1.f}, LayerMask::Everything(), true)
                  ->gameObject()
                  .position()
                  .x,
              299.f);
}

TEST(Rigidbody2D, DeactivationStopsTheBodyAndReactivationPlacesItAnew) {
    PhysicsScene w;
    test::MakeGround(w.scene());
    SceneObject& o = w.scene().CreateObject("Box");
    o.SetPosition({0.f, 5.f});
    auto& rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    // After 0.2 s the box is still in mid-fall, so a body that went on being simulated would
    // change y below.
    w.Steps(10);
    o.SetActive(false);
    const float y = o.position().y;
    w.Steps(10);
    EXPECT_EQ(o.position().y, y);
    EXPECT_FALSE(rb.simulated());
    EXPECT_EQ(w.physics().OverlapPoint(o.position().xy()), nullptr);

    o.SetPosition({3.f, 8.f});
    o.SetActive(true);
    EXPECT_TRUE(rb.simulated());
    // The body takes the place set while it was inactive, before a step has run.
    EXPECT_EQ(rb.position(), (Vec2{3.f, 8.f}));
    w.Steps(200);
    EXPECT_NEAR(o.position().y, 0.5f, 0.03f);
}

TEST(Rigidbody2D, ScalingRebuildsShapesAndMass) {
    PhysicsScene w;
    SceneObject& o = w.scene().CreateObject("Crate");
    auto& rb = o.AddComponent<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0.f});
    o.AddComponent<BoxCollider2D>(Vec2{2.f, 2.f});
    // A 2 by 2 m box has 4 kg; at half scale it measures 1 by 1 m and has 1 kg, with its edge at x
    // = 0.5 between the two query points.
    EXPECT_NEAR(rb.mass(), 4.f, 1e-5f);
    o.SetLocalScale({0.5f, 0.5f, 1.f});
    EXPECT_NEAR(rb.mass(), 1.f, 1e-5f);
    EXPECT_NE(w.physics().OverlapPoint({0.45f, 0.f}), nullptr);
    EXPECT_EQ(w.physics().OverlapPoint({0.55f, 0.f}), nullptr);
}

TEST(Rigidbody2D, ConcavePolygonOnADynamicBodyGetsConvexPieces) {
    PhysicsScene w;
    test::MakeGround(w.scene());
    SceneObject& o = w.scene().CreateObject("Ell");
    o.SetPosition({0.f, 3.f});
    auto& rb = o.AddComponent<Rigidbody2D>();
    // An L of three unit squares.
    auto& poly = o.AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_NEAR(rb.mass(), 3.f, 1e-4f);
    // The inner corner at (1, 1) makes the L concave, and a Box2D polygon has to be convex, so one
    // fixture can't hold it.
    EXPECT_GE(poly.fixtures().size(), 2u);
    EXPECT_NE(w.physics().OverlapPoint({0.5f, 4.5f}), nullptr);
    // In local terms this is (1.5, 1.5), the notch of the L. A convex hull around the points would
    // not pass through the notch's corner, so this guards against filling it in.
    EXPECT_EQ(w.physics().OverlapPoint({1.5f, 4.5f}), nullptr);
    w.Steps(200);
    // The outline starts at y = 0 rather than being centred, so the object rests at 0 and not at
    // half its height.
    EXPECT_NEAR(o.position().y, 0.f, 0.03f);
}

TEST(Rigidbody2D, BodyTypeChangeRebuildsPolygonOutlines) {
    PhysicsScene w;
    SceneObject& o = w.scene().CreateObject("Ell");
    auto& rb = o.AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Static});
    auto& poly = o.AddComponent<PolygonCollider2D>(
        std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(poly.fixtures().size(), 1u);  // one chain loop
    // A Box2D chain has no interior of its own, yet a point inside the outline has to be reported
    // while the body is static.
    EXPECT_EQ(w.physics().OverlapPoint({0.5f, 1.5f}), &poly);
    // The switch has to replace the chain with solid pieces, because a chain has no mass and the
    // body now needs its 3 kg.
    rb.SetBodyType(BodyType2D::Dynamic);
    EXPECT_GE(poly.fixtures().size(), 2u);
    EXPECT_NEAR(rb.mass(), 3.f, 1e-4f);
    EXPECT_EQ(w.physics().OverlapPoint({0.5f, 1.5f}), &poly);
}

}  // namespace
}  // namespace dw
