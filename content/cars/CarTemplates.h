#pragma once
// The nine cars as object templates: chassis, roof, two sprung wheels on motor joints,
// wheel dust, exhaust and the ground ray, laid exactly under each car's pictures. They are
// built at scale 1 in the pictures' units; the level controller scales the copy it makes.

#include <array>
#include <vector>

#include "platform/core/ObjectTemplate.h"
#include "platform/core/Vec.h"
#include "platform/render/Sprite.h"
#include "state/CarUpgrades.h"

namespace dw {

class ArtLibrary;
class Scene;
class SceneObject;

/// The scale the level controller gives every car.
inline constexpr float kLevelCarScale = 0.3f;

/// Builds car `index` (0..8) in `scene` at the origin; its CarController starts disabled,
/// for the level controller to switch on. `art` must outlive the car.
SceneObject& BuildCar(Scene& scene, const ArtLibrary& art, int index,
                      const CarUpgrades& upgrades = {});
/// Car `index` as a template, fitted with the upgrades stored for it when a copy is made;
/// `art` must outlive every copy.
ObjectTemplate MakeCarTemplate(const ArtLibrary& art, int index);
/// Templates of all nine cars, by car index.
std::vector<ObjectTemplate> MakeCarTemplates(const ArtLibrary& art);
/// The nine small car pictures the progress bar shows as its handle.
std::vector<Sprite> MakeMiniCars(const ArtLibrary& art);
/// The pictures of car `index` without body, collider or sound, at the level's scale and
/// tinted `tint`, drawn just behind the player's car: the chassis (with its roof) and the
/// two wheels as roots of their own, in that order, for a ghost to move.
std::array<SceneObject*, 3> BuildGhostCar(Scene& scene, const ArtLibrary& art, int index,
                                          Color tint);
/// Height of car `index`'s origin above flat ground when its wheels stand on it, at the
/// level's scale, springs unloaded.
float CarRideHeight(const ArtLibrary& art, int index);

}  // namespace dw
