#include "level/CameraController.h"

#include <algorithm>
#include <cmath>

#include "level/LandingDetector.h"
#include "level/LevelTags.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {

void CameraController::Start() {
    player = engine().FindWithTag(tags::kPlayer);
    if (offset == Vec2{}) offset = {2.2f, 1.1f};
    if (deadZone == 0.f) deadZone = 0.5f;
    HookLandings();
}

void CameraController::HookLandings() {
    if (!player || hooked_ == player.get()) return;
    auto* landing = player->GetComponent<LandingDetector>();
    if (!landing) return;
    hooked_ = player;
    Ref<CameraController> self(*this);
    landingListener_ = landing->AddListener([self](const HardLanding&) {
        if (self) self->Shake(self->landingShake, self->landingShakeTime);
    });
}

void CameraController::OnDestroy() {
    if (!hooked_) return;
    if (auto* landing = hooked_->GetComponent<LandingDetector>())
        landing->RemoveListener(landingListener_);
}

void CameraController::Shake(float amplitude, float seconds) {
    // A new shake never cuts a stronger one short.
    if (shakeLeft_ > 0.f && shakeAmplitude_ * shakeLeft_ / shakeLength_ > amplitude) return;
    shakeAmplitude_ = amplitude;
    shakeLength_ = std::max(seconds, 1e-3f);
    shakeLeft_ = shakeLength_;
}

Vec2 CameraController::shakeOffset() const {
    if (shakeLeft_ <= 0.f) return {};
    // Two sines of unrelated frequencies: a jolt that reads as a shake, not a sway, and
    // the same on every run (it draws nothing from the game's random numbers).
    const float t = shakeLength_ - shakeLeft_;
    const float fade = shakeLeft_ / shakeLength_;
    const float a = shakeAmplitude_ * fade * fade;
    return {a * 0.6f * std::sin(t * 71.f), a * std::sin(t * 97.f + 1.3f)};
}

void CameraController::Update() {
    if (!player) {
        player = engine().FindWithTag(tags::kPlayer);
        HookLandings();
        return;
    }
    if (shakeLeft_ > 0.f) shakeLeft_ = std::max(0.f, shakeLeft_ - engine().time().deltaTime);
    // The car is drawn between its last two physics poses; following that pose keeps it
    // still on screen when frames and physics steps do not line up.
    const Vec2 p = Rigidbody2D::InterpolatedPoseOf(*player, engine().time().fixedAlpha).position;
    const float x = gameObject().position().x;
    const Vec2 jolt = shakeOffset();
    // With a positive dead zone one of the two always holds: the camera sits on the car.
    if (x < p.x + deadZone || x > p.x - deadZone)
        gameObject().SetPosition({p.x + offset.x + jolt.x, p.y + offset.y + jolt.y, -10.f});
}

}  // namespace dw
