/*
 * Converts between world and screen points through a WorldView that view() builds anew from the
 * object's position and the stored pixel size. main() picks one camera from those the engine
 * tracks.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace dw {

void Camera::SetPixelSize(int width, int height) {
    // At least one pixel each way, so aspect() never divides by zero.
    pixelWidth_ = std::max(1, width);
    pixelHeight_ = std::max(1, height);
}

WorldView Camera::view() const {
    WorldView v;
    v.center = gameObject().position().xy();
    v.halfHeight = orthographicSize > 0.f ? orthographicSize : 1e-3f;
    v.pixelSize = {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
    return v;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const WorldView v = view();
    // Screen y runs up while the view's pixels run down from the top: at height 720, screen y 700
    // is pixel row 20.
    const Vec2 w = v.PixelToWorld({screen.x, v.pixelSize.y - screen.y});
    return {w.x, w.y, gameObject().position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const WorldView v = view();
    const Vec2 p = v.WorldToPixel(world.xy());
    return {p.x, v.pixelSize.y - p.y, world.z - gameObject().position().z};
}

Camera* Camera::main(const Engine& engine) {
    Camera* found = nullptr;
    for (Component* c : engine.Tracked(kTracked).items()) {
        const SceneObject& o = c->gameObject();
        if (o.tag != "MainCamera" || !o.activeInHierarchy()) continue;
        auto* camera = static_cast<Camera*>(c);
        if (!found) {
            found = camera;
            continue;
        }
        const SceneObject& best = found->gameObject();
        // Visiting order can only rank different objects; cameras sharing one are settled by
        // GetComponent.
        if (&o != &best) {
            if (engine.VisitsBefore(o, best)) found = camera;
        } else if (o.GetComponent<Camera>() == camera) {
            found = camera;  // two on one object: the first added
        }
    }
    return found;
}

}  // namespace dw
