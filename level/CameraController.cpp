#include "level/CameraController.h"

#include "level/LevelTags.h"
#include "platform/core/Engine.h"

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
    const Vec2 p = player->position().xy();
    const float x = gameObject().position().x;
    // With a positive dead zone one of the two always holds: the camera sits on the car.
    if (x < p.x + deadZone || x > p.x - deadZone)
        gameObject().SetPosition({p.x + offset.x, p.y + offset.y, -10.f});
}

}  // namespace dw
