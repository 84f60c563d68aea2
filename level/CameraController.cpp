#include "level/CameraController.h"

#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {

void CameraController::Start() {
    player = engine().FindWithTag(tags::kPlayer);
    if (offset == Vec2{}) offset = {2.2f, 1.1f};
    if (deadZone == 0.f) deadZone = 0.5f;
}

void CameraController::Update() {
    if (!player) {
        player = engine().FindWithTag(tags::kPlayer);
        return;
    }
    // The car is drawn between its last two physics poses; following that pose keeps it
    // still on screen when frames and physics steps do not line up.
    const Vec2 p = Rigidbody2D::InterpolatedPoseOf(*player, engine().time().fixedAlpha).position;
    const float x = gameObject().position().x;
    // With a positive dead zone one of the two always holds: the camera sits on the car.
    if (x < p.x + deadZone || x > p.x - deadZone)
        gameObject().SetPosition({p.x + offset.x, p.y + offset.y, -10.f});
}

}  // namespace dw
