/*
 * Checks what the physics world answers when asked: rays, point and circle overlaps, and whether
 * two colliders touch. The ray, overlap and revision tests share a small fixed stack of ground,
 * trigger zone and solid prop, whose heights give the expected distances. They query it without
 * stepping, so colliders must be found as soon as they are created. The touching tests build their
 * own scenes and step them first, because there the answer depends on how bodies have moved. The
 * revision tests pin down when a kept answer may still be used.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsTestScene.h"

namespace dw {
namespace {

using test::PhysicsScene;

constexpr int kGround = 8;
constexpr int kProps = 3;

// Ground (layer 8) at y = 0; above it at x = 0 a trigger box on the ground's layer
// (y 1..2) and a solid prop on layer 3 (y 3..4).
struct Stack : PhysicsScene {
    // The boxes are 1 unit high and placed by their centre, so a centre at 1.5 spans y 1 to 2 and
    // one at 3.5 spans 3 to 4.
    Stack() {
        ground = &test::MakeGround(scene());
        ground->layer = kGround;
        // MakeGround has already added the collider, so the new layer only counts once the filter
        // is read again. The zone and the prop set their layer before adding a collider and need
        // no refresh.
        ground->GetComponent<PolygonCollider2D>()->RefreshFilter();
        SceneObject& zone = scene().CreateObject("Zone");
        zone.layer = kGround;
        zone.SetPosition({0.f, 1.5f});
        trigger =
            &zone.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f}, Collider2DDef{.isTrigger = true});
        SceneObject& prop = scene().CreateObject("Prop");
        prop.layer = kProps;
        prop.SetPosition({0.f, 3.5f});
        solid = &prop.AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
    }
    // These three point at things made in the scene and are valid only while the scene keeps them.
    SceneObject* ground;
    Collider2D* trigger;
    Collider2D* solid;
};

struct RayCase {
    const char* name;
    LayerMask mask;
    bool hitTriggers;
    const char* expected;  // object name, or "" for no hit
    float distance;
};

class Rays : public ::testing::TestWithParam<RayCase> {};

TEST_P(Rays, RespectTheMaskAndSkipTriggers) {
    Stack w;
    const RayCase& c = GetParam();
    // The direction has length 2 on purpose: the distance must still come out in world units. From
    // y = 10 the prop's top at y = 4 is 6 away, which is a fraction of 6 / 20 = 0.3.
    auto hit = w.physics().Raycast({0.f, 10.f}, {0.f, -2.f}, 20.f, c.mask, c.hitTriggers);
    // The yes-or-no query has to agree with the full one in every case, misses included.
    EXPECT_EQ(w.physics().RaycastHitsAny({0.f, 10.f}, {0.f, -2.f}, 20.f, c.mask, c.hitTriggers),
              hit.has_value());
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(hit.has_value());
        // Leaves before the checks below, which read from the hit.
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name, c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->fraction, c.distance / 20.f, 1e-4f);
    EXPECT_NEAR(hit->point.y, 10.f - c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.f, 1e-4f);
    // Nothing in the stack has a Rigidbody2D, so a hit on a bare collider reports none.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

// The same downward ray gives a different answer for each mask. With only the ground's layer it
// passes the prop, and also the zone unless triggers are asked for: then it stops at the zone's
// top, y = 2, after 8 units.
INSTANTIATE_TEST_SUITE_P(
    Masks, Rays,
    ::testing::Values(RayCase{"Everything", LayerMask::Everything(), false, "Prop", 6.f},
                      RayCase{"GroundOnly", LayerMask::Of({kGround}), false, "Ground", 10.f},
                      RayCase{"GroundWithTriggers", LayerMask::Of({kGround}), true, "Zone", 8.f},
                      RayCase{"OtherLayers", LayerMask::Of({1, 2}), false, "", 0.f},
                      RayCase{"Nothing", LayerMask::Nothing(), false, "", 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, StopsAtItsLengthAndRejectsEmptyRays) {
    Stack w;
    struct Ray {
        Vec2 direction;
        float distance;
        bool hits;
    };
    // The prop's top is 6 units down, so a ray of 5 falls short and one of 6.5 reaches it. A zero
    // direction or a zero length is a miss, not an error.
    for (const Ray r : {Ray{{0.f, -1.f}, 5.f, false}, Ray{{0.f, 0.f}, 5.f, false},
                        Ray{{0.f, -1.f}, 0.f, false}, Ray{{0.f, -1.f}, 6.5f, true},
                        Ray{{0.f, -1.f}, PhysicsWorld::kUnlimited, true}}) {
        EXPECT_EQ(w.physics().Raycast({0.f, 10.f}, r.direction, r.distance).has_value(), r.hits);
        EXPECT_EQ(w.physics().RaycastHitsAny({0.f, 10.f}, r.direction, r.distance), r.hits);
    }
}

TEST(Overlap, PointAndCircleFindSolidsInsideTheTerrainOutline) {
    Stack w;
    PhysicsWorld& p = w.physics();
    const Collider2D* ground = w.ground->GetComponent<Collider2D>();
    EXPECT_EQ(p.OverlapPoint({5.f, -1.f}), ground);  // deep inside the chain outline
    EXPECT_EQ(p.OverlapPoint({5.f, 1.f}), nullptr);
    EXPECT_EQ(p.OverlapPoint({0.f, 1.5f}), nullptr);
    // The same point as the line above, but with triggers asked for; by default an overlap passes
    // over them.
    EXPECT_EQ(p.OverlapPoint({0.f, 1.5f}, LayerMask::Everything(), true), w.trigger);
    EXPECT_EQ(p.OverlapCircle({5.f, -2.f}, 0.5f), ground);
    // The circle's lowest point is 0.4 - 0.5 = -0.1, just under the surface. In the next check it
    // is 0.6 - 0.5 = 0.1, just above it.
    EXPECT_EQ(p.OverlapCircle({5.f, 0.4f}, 0.5f), ground);
    EXPECT_EQ(p.OverlapCircle({5.f, 0.6f}, 0.5f), nullptr);
    // The circle reaches up to 2.8 + 0.5 = 3.3 and so overlaps the prop, whose underside is at y =
    // 3.
    EXPECT_EQ(p.OverlapCircle({0.f, 2.8f}, 0.5f, LayerMask::Of({kProps})), w.solid);
}

// The stack with a crate falling beside it, for what moves the world's revision.
struct Crated : Stack {
    // The crate stands at x = 5, clear of the zone and the prop, and stays at y = 3 until
    // something steps the world.
    Crated() {
        SceneObject& o = scene().CreateObject("Crate");
        o.SetPosition({5.f, 3.f});
        crate = &o.AddComponent<Rigidbody2D>();
        o.AddComponent<BoxCollider2D>();
    }
    Rigidbody2D* crate;
};

// One action on a fresh scene, and whether the revision must differ after it.
struct RevisionCase {
    const char* name;
    std::function<void(Crated&)> act;
    bool changes;
};

class Revision : public ::testing::TestWithParam<RevisionCase> {};

// A caller may keep a query's answer while the revision stays: everything that can change
// an answer moves it, and asking or pushing (felt only in the next step) does not.
TEST_P(Revision, MovesWithWhatCanChangeAnAnswer) {
    Crated w;
    // Read after the scene is built, since adding colliders moves the revision too.
    const std::uint64_t before = w.physics().revision();
    GetParam().act(w);
    // Only compares for a difference: by how much the revision moves is left open.
    EXPECT_EQ(w.physics().revision() != before, GetParam().changes);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Revision,
    ::testing::Values(
        RevisionCase{"Step", [](Crated& w) { w.physics().Step(test::kStep); }, true},
        RevisionCase{"ColliderAdded",
                     [](Crated& w) { w.scene().CreateObject("Box").AddComponent<BoxCollider2D>(); },
                     true},
        RevisionCase{"ColliderSwitchedOff", [](Crated& w) { w.solid->SetEnabled(false); }, true},
        RevisionCase{"ObjectSwitchedOff", [](Crated& w) { w.solid->gameObject().SetActive(false); },
                     true},
        RevisionCase{"LayerReread",
                     [](Crated& w) {
                         // Both halves are needed: the layer is a plain field, and RefreshFilter
                         // is what makes the collider read it again.
                         w.ground->layer = kProps;
                         w.ground->GetComponent<Collider2D>()->RefreshFilter();
                     },
                     true},
        RevisionCase{"StaticColliderMoved",
                     [](Crated& w) { w.solid->gameObject().SetPosition({1.f, 3.5f}); }, true},
        RevisionCase{"BodyMovedByHand",
                     [](Crated& w) { w.crate->gameObject().SetPosition({6.f, 3.f}); }, true},
        RevisionCase{"BodySwitchedOff", [](Crated& w) { w.crate->gameObject().SetActive(false); },
                     true},
        RevisionCase{"BodyRetyped",
                     [](Crated& w) { w.crate->SetBodyType(BodyType2D::Kinematic); }, true},
        RevisionCase{"Queries",
                     [](Crated& w) {
                         w.physics().Raycast({0.f, 10.f}, {0.f, -1.f});
                         w.physics().OverlapPoint({0.f, 1.5f});
                         w.physics().OverlapCircle({5.f, 3.f}, 1.f);
                     },
                     false},
        RevisionCase{"BodyPushed",
                     [](Crated& w) {
                         // Forces and speeds leave the crate where it is until the next Step, so
                         // answers given before that still hold.
                         w.crate->AddForce({0.f, 50.f}, ForceMode2D::Impulse);
                         w.crate->SetAngularVelocity(90.f);
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoofCase {
    const char* name;
    float rotation;
    bool touching;
};

class Roof : public ::testing::TestWithParam<RoofCase> {};

// The car drops onto gentle waves and has 150 steps of 0.02 s, or 3 seconds, to land. Upright, the
// wheels reach 0.45 + 0.35 = 0.8 below its origin. Upside down, the roof is lowest, 0.45 + 0.2 =
// 0.65 below it, while the wheels reach only 0.1 above it.
TEST_P(Roof, TouchesTheTerrainOnlyUpsideDown) {
    PhysicsScene w;
    SceneObject& ground = w.scene().CreateObject("Ground");
    ground.tag = "Map";
    auto& terrain = ground.AddComponent<PolygonCollider2D>(
        test::TerrainOutline(-40.f, 40.f, 400, [](float x) { return 0.3f * std::sin(0.2f * x); }));
    test::CarParts car = test::BuildCar(w.scene());
    // BuildCar puts the car at the origin, in the terrain, so it is lifted and turned before the
    // first step.
    car.root->SetPosition({0.f, 2.f});
    car.root->SetRotation(GetParam().rotation);
    w.Steps(150);
    EXPECT_EQ(car.roof->IsTouching(terrain), GetParam().touching);
    // Touching has to read the same from either side.
    EXPECT_EQ(terrain.IsTouching(*car.roof), GetParam().touching);
    // Roof and chassis share an edge at 0.25 above the car's origin, but parts of the same car
    // must not count as touching.
    EXPECT_FALSE(car.roof->IsTouching(*car.chassis));
}

INSTANTIATE_TEST_SUITE_P(Attitudes, Roof,
                         ::testing::Values(RoofCase{"Upright", 0.f, false},
                                           RoofCase{"UpsideDown", 180.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither side is a dynamic body, and still the overlap must be noticed, from both sides.
TEST(IsTouching, KinematicAgainstStaticTrigger) {
    PhysicsScene w;
    SceneObject& zone = w.scene().CreateObject("Zone");
    auto& trigger = zone.AddComponent<CircleCollider2D>(0.5f, Collider2DDef{.isTrigger = true});
    SceneObject& lift = w.scene().CreateObject("Lift");
    lift.SetPosition({3.f, 0.f});
    lift.AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
    auto& box = lift.AddComponent<BoxCollider2D>();
    w.Steps(1);
    EXPECT_FALSE(box.IsTouching(trigger));
    // Puts the box's centre on the rim of the circle of radius 0.5, so the two overlap whatever
    // the box's default size.
    lift.SetPosition({0.5f, 0.f});
    w.Steps(1);
    EXPECT_TRUE(box.IsTouching(trigger));
    EXPECT_TRUE(trigger.IsTouching(box));
}

}  // namespace
}  // namespace dw
