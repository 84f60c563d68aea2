/*
 * Turns a car's art measurements and its upgraded handling into a tree of scene objects: a chassis
 * root, two wheel bodies hung on it by wheel joints, and children for the roof, the effects and
 * the ground ray. BuildCar works in the pictures' units, adds the CarController early and switched
 * off, then fills in its joints, effects and tuning as they are made. Templates wrap BuildCar in a
 * closure that runs once for each copy. The ghost car uses the same pictures but gets no physics,
 * so its parts stay where they are put until a caller moves them.
 */
#include "content/cars/CarTemplates.h"

#include <algorithm>
#include <string>

#include "content/art/ArtLibrary.h"
#include "content/art/ArtSprites.h"
#include "content/cars/CarHandling.h"
#include "content/levels/LevelLayers.h"
#include "level/CarController.h"
#include "level/LandingDetector.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {
namespace {

// Drawn over the track objects: roof behind the body, wheels in front of it.
constexpr int kRoofOrder = 40;
constexpr int kBodyOrder = 41;
constexpr int kWheelOrder = 42;
// Dust, flame and streaks cover even the wheels; the idle exhaust smoke goes one below the roof
// instead.
constexpr int kEffectOrder = 43;

Vec2 ToVec(Pt p) {
    return {p.x, p.y};
}

// Makes a child of the car on the car's layer. `at` is in the root's own unscaled units, so
// scaling the root later carries the part along with everything else.
SceneObject& Part(Scene& scene, SceneObject& root, const std::string& name, Vec2 at) {
    SceneObject& o = scene.CreateObject(name, &root);
    o.layer = layers::kCar;
    o.SetLocalPosition({at.x, at.y, 0.f});
    return o;
}

// Dust off one tyre, silent until it is told to play. Directions are in degrees with 90 straight
// up, so 150 throws it up and back from a car that faces right.
ParticleEffect& WheelDust(SceneObject& o) {
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.texture = "fx/dust";
    fx.sortingOrder = kEffectOrder;
    fx.rate = 28.f;
    fx.lifetime = 0.55f;
    fx.speed = 1.1f;
    fx.speedJitter = 0.8f;
    fx.direction = 150.f;
    fx.spread = 45.f;
    fx.gravity = {0.f, -1.2f};
    fx.startSize = 0.1f;
    fx.endSize = 0.32f;
    fx.startColor = Color{1.f, 1.f, 1.f, 0.85f};
    fx.endColor = Color{1.f, 1.f, 1.f, 0.f};
    // 28 a second living 0.55 s keeps about 15 alive, well under this cap.
    fx.maxParticles = 48;
    return fx;
}

// Unlike the other effects here, this one doesn't switch playOnAwake off. About 7 puffs are alive
// at a time (10 a second for 0.7 s).
ParticleEffect& Exhaust(SceneObject& o) {
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.texture = "fx/smoke";
    fx.sortingOrder = kRoofOrder - 1;
    fx.rate = 10.f;
    fx.lifetime = 0.7f;
    fx.speed = 0.5f;
    fx.speedJitter = 0.3f;
    fx.direction = 170.f;
    fx.spread = 25.f;
    fx.gravity = {0.f, 0.4f};
    fx.startSize = 0.05f;
    fx.endSize = 0.22f;
    fx.startColor = Color{0.85f, 0.85f, 0.9f, 0.55f};
    fx.endColor = Color{0.85f, 0.85f, 0.9f, 0.f};
    fx.maxParticles = 16;
    return fx;
}

// Fire out of the exhaust while the car boosts: short-lived, fast and hot.
ParticleEffect& BoostFlame(SceneObject& o) {
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.texture = "fx/smoke";
    fx.sortingOrder = kEffectOrder;
    fx.rate = 90.f;
    fx.lifetime = 0.2f;
    fx.speed = 5.f;
    fx.speedJitter = 1.f;
    fx.direction = 180.f;
    fx.spread = 10.f;
    fx.gravity = {0.f, 0.f};
    fx.startSize = 0.55f;
    fx.endSize = 0.15f;
    fx.startColor = Color{1.f, 0.9f, 0.35f, 1.f};
    fx.endColor = Color{1.f, 0.3f, 0.05f, 0.f};
    fx.maxParticles = 40;
    return fx;
}

// Streaks rushing back past the car while it boosts.
ParticleEffect& SpeedLines(SceneObject& o) {
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.texture = "fx/streak";
    fx.sortingOrder = kEffectOrder;
    fx.rate = 34.f;
    fx.lifetime = 0.28f;
    fx.speed = 9.f;
    fx.speedJitter = 4.f;
    fx.direction = 180.f;
    fx.spread = 4.f;
    fx.emitBox = {1.6f, 1.1f};
    fx.startSize = 1.1f;
    fx.endSize = 1.5f;
    fx.startColor = Color{1.f, 1.f, 1.f, 0.95f};
    fx.endColor = Color{1.f, 1.f, 1.f, 0.f};
    // 34 a second for 0.28 s is already 9 or 10 streaks, so a higher rate or a longer lifetime
    // soon runs into this cap.
    fx.maxParticles = 12;
    return fx;
}

// A puff thrown up and out at a tyre that came down hard.
ParticleEffect& LandingDust(SceneObject& o) {
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    // One shot: with no steady rate, the whole puff is the burst of 26. The cap of 32 below must
    // stay above that number or the burst is cut short.
    fx.looping = false;
    fx.duration = 0.05f;
    fx.rate = 0.f;
    fx.burst = 26;
    fx.texture = "fx/smoke";
    fx.sortingOrder = kEffectOrder;
    fx.lifetime = 0.7f;
    fx.speed = 1.6f;
    fx.speedJitter = 1.8f;
    fx.direction = 90.f;
    fx.spread = 160.f;
    fx.emitBox = {0.35f, 0.03f};
    fx.gravity = {0.f, -2.f};
    fx.startSize = 0.22f;
    fx.endSize = 0.7f;
    fx.startColor = Color{0.96f, 0.9f, 0.78f, 0.95f};
    fx.endColor = Color{0.96f, 0.9f, 0.78f, 0.f};
    fx.maxParticles = 32;
    return fx;
}

}  // namespace

SceneObject& BuildCar(Scene& scene, const ArtLibrary& art, int index,
                      const CarUpgrades& upgrades) {
    const CarArtInfo& look = art.Car(index);
    // The upgrades go into a copy, so the shared table of stock cars is left untouched.
    const CarHandling h = Upgraded(HandlingOf(index), upgrades);

    SceneObject& root = scene.CreateObject("Car" + std::to_string(index));
    root.tag = "Player";
    root.layer = layers::kCar;
    auto& chassisBody =
        root.AddComponent<Rigidbody2D>(Rigidbody2DDef{.mass = h.mass, .angularDamping = 0.2f});
    // Ballast comes in wheel radii and is turned into picture units here. With a radius of 0.5,
    // the Monster's 0.3 forward and -0.8 up become a shift of 0.15 and -0.4. A car with no ballast
    // keeps the centre its shape gives it.
    if (h.ballastForward != 0.f || h.ballastUp != 0.f)
        chassisBody.SetCenterOfMassShift(
            {h.ballastForward * look.wheelRadius, h.ballastUp * look.wheelRadius});
    std::vector<Vec2> chassis;
    for (Pt p : look.chassis) chassis.push_back(ToVec(p));
    root.AddComponent<PolygonCollider2D>(std::move(chassis), Collider2DDef{.friction = 0.3f});
    root.AddComponent<SpriteRenderer>(ArtSprite(art, look.body), kBodyOrder);
    auto& car = root.AddComponent<CarController>();
    // Switched off before its fields are filled: the joints, effects and tuning it works with are
    // only set further down.
    car.SetEnabled(false);

    SceneObject& roof = Part(scene, root, "Roof", ToVec(look.roofCentre));
    car.roofCollider = roof.AddComponent<BoxCollider2D>(Vec2{look.roofSize.x, look.roofSize.y},
                                                        Collider2DDef{.friction = 0.3f});
    roof.AddComponent<SpriteRenderer>(ArtSprite(art, look.roof), kRoofOrder);

    // Index 0 is the rear wheel and 1 the front in all the arrays of this block; the assignments
    // to the car after the loop rely on it.
    WheelJoint2D* joints[2] = {};
    ParticleEffect* dust[2] = {};
    auto& landing = root.AddComponent<LandingDetector>();
    // The same layers as the controller's ground ray below; change both together, or the two will
    // disagree about what counts as ground.
    landing.groundLayerMask = LayerMask::Of({layers::kGround, layers::kRocks});
    Ref<ParticleEffect> landingDust[2];
    const Pt centres[2] = {look.rearWheel, look.frontWheel};
    const char* names[2] = {"RearWheel", "FrontWheel"};
    for (int i = 0; i < 2; ++i) {
        const Vec2 at = ToVec(centres[i]);
        SceneObject& wheel = Part(scene, root, names[i], at);
        auto& body = wheel.AddComponent<Rigidbody2D>(
            Rigidbody2DDef{.mass = h.wheelMass, .angularDamping = 0.05f});
        landing.wheels[i] = body;
        landing.tyres[i] = wheel.AddComponent<CircleCollider2D>(
            look.wheelRadius, Collider2DDef{.friction = h.wheelFriction});
        wheel.AddComponent<SpriteRenderer>(ArtSprite(art, look.wheel), kWheelOrder);
        // The joint sits on the chassis and holds the wheel's own body, anchored at the wheel's
        // centre in the chassis' units. The limits let the wheel travel the same distance up and
        // down: 0.25 each way for the Buggy.
        joints[i] = &root.AddComponent<WheelJoint2D>(WheelJoint2DDef{
            .connectedBody = body,
            .anchor = at,
            .suspension = {.frequency = h.suspensionHz, .dampingRatio = h.suspensionDamping},
            .useLimits = true,
            .limits = {-h.suspensionTravel, h.suspensionTravel}});
        // Placed where the tyre meets the ground, and a child of the root rather than of the
        // wheel, so it doesn't spin round with the tyre. The rolling dust and the landing puff
        // share this object.
        SceneObject& fx =
            Part(scene, root, std::string(names[i]) + "Dust", {at.x, at.y - look.wheelRadius});
        dust[i] = &WheelDust(fx);
        landingDust[i] = LandingDust(fx);
    }
    // The references are captured by value because the local array is gone by the time a landing
    // comes, and each is tested in case its effect no longer exists. The landing's details are
    // ignored: both wheels puff, whichever one hit.
    landing.AddListener([landingDust](const HardLanding&) {
        for (const Ref<ParticleEffect>& puff : landingDust)
            if (puff) puff->Play();
    });
    car.wheelJoint2DBack = *joints[0];
    car.wheelJoint2DFront = *joints[1];
    car.backWheelParticle = *dust[0];
    car.frontWheelParticle = *dust[1];

    // The car faces right, so the outline's smallest x is its rear end. The outline must have at
    // least one point, as the result is dereferenced straight away. With points at x -1.8, 0.4 and
    // 1.9 the exhaust sits at -1.8 and the flame at -1.9.
    const float tail = std::min_element(look.chassis.begin(), look.chassis.end(), [](Pt a, Pt b) {
                           return a.x < b.x;
                       })->x;
    SceneObject& exhaust = Part(scene, root, "Exhaust", {tail, centres[0].y + 0.25f});
    car.exhaustParticle = Exhaust(exhaust);
    SceneObject& flame = Part(scene, root, "BoostFlame", {tail - 0.1f, centres[0].y + 0.25f});
    car.boostFlame = BoostFlame(flame);
    SceneObject& lines = Part(scene, root, "SpeedLines", {0.f, 0.6f});
    car.speedLines = SpeedLines(lines);

    // The ground ray starts between the axles and reaches a little past the tyres.
    SceneObject& ray = Part(scene, root, "RayOrigin", {0.f, (centres[0].y + centres[1].y) * 0.5f});
    car.rayHitOrigin = ray;
    // The root is still at scale 1 here and this is a plain number, so the level's scale is
    // multiplied in by hand. A wheel radius of 0.5 gives (0.5 + 0.45) × 0.3 = 0.285, which ends
    // 0.135 below the resting tyres when both axles are level.
    car.rayLenght = (look.wheelRadius + 0.45f) * kLevelCarScale;
    car.groundLayerMask = LayerMask::Of({layers::kGround, layers::kRocks});

    // Each flag rules out the one layout that leaves its axle undriven, so All sets both: a Rear
    // car gets fwd false and rwd true.
    car.fwd = h.drive != DriveWheels::Rear;
    car.rwd = h.drive != DriveWheels::Front;
    car.speed = h.speed;
    car.maxSpeed = h.maxSpeed;
    car.slowingSpeed = h.slowingSpeed;
    car.rotationSpeed = h.rotationSpeed;
    car.tiltDamping = h.tiltDamping;
    car.jumpForce = h.jumpForce;
    car.boostCapacity = BoostCapacityOf(upgrades);
    car.boostMotor = h.boostMotor;
    return root;
}

// Layers the ghost's roof at 36, body at 37 and wheels at 38, all below the player's exhaust smoke
// at 39 and roof at 40.
std::array<SceneObject*, 3> BuildGhostCar(Scene& scene, const ArtLibrary& art, int index,
                                          Color tint) {
    const CarArtInfo& look = art.Car(index);
    // Just behind the player's car: its roof is drawn at kRoofOrder.
    constexpr int kGhostOrder = kRoofOrder - 4;
    // The roof is a child and takes its scale from the chassis, but the wheels are roots of their
    // own, so each must be given the scale itself.
    const Vec3 scale{kLevelCarScale, kLevelCarScale, kLevelCarScale};
    SceneObject& root = scene.CreateObject("Ghost" + std::to_string(index));
    root.AddComponent<SpriteRenderer>(ArtSprite(art, look.body), kGhostOrder + 1).tint = tint;
    SceneObject& roof = scene.CreateObject("Roof", &root);
    roof.SetLocalPosition({look.roofCentre.x, look.roofCentre.y, 0.f});
    roof.AddComponent<SpriteRenderer>(ArtSprite(art, look.roof), kGhostOrder).tint = tint;
    root.SetLocalScale(scale);
    std::array<SceneObject*, 3> parts{&root, nullptr, nullptr};
    const char* names[2] = {"GhostRearWheel", "GhostFrontWheel"};
    for (int i = 0; i < 2; ++i) {
        SceneObject& wheel = scene.CreateObject(names[i]);
        wheel.AddComponent<SpriteRenderer>(ArtSprite(art, look.wheel), kGhostOrder + 2).tint = tint;
        wheel.SetLocalScale(scale);
        parts[i + 1] = &wheel;
    }
    return parts;
}

// Nothing is built yet. The stored upgrades are read when the closure runs, so an upgrade bought
// after the template was made still shows on the next copy. `art` is held by reference, `index` by
// value.
ObjectTemplate MakeCarTemplate(const ArtLibrary& art, int index) {
    return {"Car" + std::to_string(index),
            [&art, index](Scene& scene) -> SceneObject& {
                // The player's car comes out of the workshop as last fitted.
                return BuildCar(scene, art, index, ReadCarUpgrades(scene.engine().store(), index));
            }};
}

std::vector<ObjectTemplate> MakeCarTemplates(const ArtLibrary& art) {
    std::vector<ObjectTemplate> cars;
    for (int i = 0; i < kCarTemplateCount; ++i) cars.push_back(MakeCarTemplate(art, i));
    return cars;
}

std::vector<Sprite> MakeMiniCars(const ArtLibrary& art) {
    std::vector<Sprite> minis;
    for (int i = 0; i < kCarTemplateCount; ++i) minis.push_back(ArtSprite(art, art.Car(i).mini));
    return minis;
}

// The lower wheel centre decides, since that tyre's underside is the car's lowest rolling point.
// With a radius of 0.5 and centres at -0.4 and -0.45, the height is (0.5 + 0.45) × 0.3 = 0.285.
float CarRideHeight(const ArtLibrary& art, int index) {
    const CarArtInfo& look = art.Car(index);
    return (look.wheelRadius - std::min(look.rearWheel.y, look.frontWheel.y)) * kLevelCarScale;
}

}  // namespace dw
