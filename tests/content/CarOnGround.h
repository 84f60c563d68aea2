#pragma once
// A car from the game's templates on ground of a test's own, for the physics tests that
// drive, drop or tilt one car in an otherwise empty scene.

#include <utility>
#include <vector>

#include "LevelAssets.h"
#include "content/cars/CarTemplates.h"
#include "content/levels/LevelLayers.h"
#include "level/CarController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace dw::test {

/// A flat slab `width` metres long whose top is at y = 0.
inline SceneObject& GroundSlab(Scene& scene, float width) {
    SceneObject& slab = scene.CreateObject("Ground");
    slab.layer = layers::kGround;
    slab.AddComponent<BoxCollider2D>(Vec2{width, 2.f}, Collider2DDef{.friction = 1.f});
    slab.SetPosition({0.f, -1.f, 0.f});
    return slab;
}

/// Ground along `outline` (world points).
inline SceneObject& GroundOutline(Scene& scene, std::vector<Vec2> outline) {
    SceneObject& ground = scene.CreateObject("Ground");
    ground.layer = layers::kGround;
    ground.AddComponent<PolygonCollider2D>(std::move(outline), Collider2DDef{.friction = 1.f});
    return ground;
}

/// Car `index` at the level's scale with its wheels `lift` + `drop` metres above y = 0 at
/// `x`, its controller on: `lift` is the small gap it settles through, `drop` a fall.
inline SceneObject& PlaceCar(Engine& engine, int index, float x, float lift, float drop = 0.f) {
    const ArtLibrary& art = LevelAssets().art;
    SceneObject& car = engine.Instantiate(MakeCarTemplate(art, index),
                                          {x, CarRideHeight(art, index) + lift + drop, 0.f});
    car.SetLocalScale({kLevelCarScale, kLevelCarScale, kLevelCarScale});
    car.GetComponent<CarController>()->SetEnabled(true);
    return car;
}

}  // namespace dw::test
