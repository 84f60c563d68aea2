#pragma once
// Building blocks of the showcase: pictures placed by size, assembled cars, a world's
// backdrop in a frame, start lights, effects.

#include <string>

#include "platform/core/Vec.h"

namespace dw {

class ArtLibrary;
class Scene;
class SceneObject;
class SpriteRenderer;
class ParticleEffect;
class TerrainRenderer;

class ShowcaseKit {
  public:
    ShowcaseKit(Scene& scene, const ArtLibrary& art) : scene_(scene), art_(art) {}

    /// A picture with its pivot at `at`, scaled by `scale`.
    SpriteRenderer& Picture(const std::string& name, Vec2 at, float scale, int order,
                            SceneObject* parent = nullptr);
    /// A picture scaled to be `height` world units tall, its centre at `at`.
    SpriteRenderer& Fitted(const std::string& name, Vec2 at, float height, int order);
    /// Car `index` (body, roof, turning wheels) with its origin at `at`.
    SceneObject& Car(int index, Vec2 at, float scale, int order);
    /// Height of car `index`'s origin above the ground its wheels stand on, at `scale`.
    float CarRideHeight(int index, float scale) const;
    /// World `theme`: sky, the three hill rows and textured ground inside the rectangle
    /// from `min` to `max`.
    TerrainRenderer& World(int theme, Vec2 min, Vec2 max, int order);
    /// The start-light post cycling red, red, green, with its foot at `at`.
    void StartLights(Vec2 at, float scale, int order);
    /// A looping effect of picture `texture` at `at`.
    ParticleEffect& Effect(const std::string& texture, Vec2 at, int order);

  private:
    Scene& scene_;
    const ArtLibrary& art_;
};

}  // namespace dw
