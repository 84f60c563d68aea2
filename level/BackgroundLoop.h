#pragma once
// Endless background layers on the camera's object: each layer becomes a row of copies
// of its sprite; copies that fall behind one end of the view jump to the other end, and
// each layer follows the camera by a share set by its depth, so far layers look distant.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"

namespace dw {

class SceneObject;
class Camera;
class SpriteRenderer;

class BackgroundLoop : public Behaviour {
  public:
    /// Each layer carries a sprite renderer when the scene starts.
    std::vector<Ref<SceneObject>> layers;
    Ref<Camera> mainCamera;
    /// The world point of the screen's top-right corner at start.
    Vec2 screenBounds;
    /// Overlap between neighbouring copies, world units.
    float choke = 0.f;
    /// Constant drift of the object to the right.
    float scrollSpeed = 0.f;
    Vec3 lastScreenPosition;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    /// Builds the layer's row: ⌈2 × screenBounds.x / (w − choke)⌉ + 1 copies.
    void LoadChildObjects(SceneObject& layer);
    /// Moves at most one copy from one end of the row to the other; true when one moved.
    bool RepositionChildObjects(SceneObject& layer);

    /// The distance a critically damped smoothing (0.3 s) starting at rest covers toward a
    /// target `distance` away in one frame of `frameTime`.
    static float SmoothStep(float distance, float frameTime);

  private:
    // The view's half size when screenBounds was last set. A window resized during a
    // level (full screen, a phone turned) widens what the rows must cover.
    void FollowViewSize();
    void AddCopy(SceneObject& layer, const SpriteRenderer& model, int index, Vec3 at);
    // False when neither end of the layer's row can be passed this frame, shown without
    // measuring its end copy's picture (see the .cpp).
    bool MayPassAnEnd(const SceneObject& layer, const SceneObject& last, float lastX,
                      float firstX, float x);
    Vec2 viewHalf_;
    int viewWidth_ = 0, viewHeight_ = 0;

    // The last measured half width of a row's end copy, with what it depends on besides
    // the copy's place: its turn, its scale and its picture's bounds and flips.
    struct Measure {
        const SceneObject* layer = nullptr;
        float rotation = 0.f;
        Vec3 scale;
        Vec2 center, size;
        bool flipX = false, flipY = false;
        float at = 0.f;
        float halfWidth = 0.f;
    };
    std::vector<Measure> measures_;
};

}  // namespace dw
