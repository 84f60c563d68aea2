/*
 * Compares each physics step with the one before to find touchdowns and measure how hard they
 * were. FixedUpdate reads contact and vertical speed of both wheels, judges them against the
 * stored values, then stores the new ones. Reset drops that history, so the next step only
 * records.
 */
#include "level/LandingDetector.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {

int LandingDetector::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void LandingDetector::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

float LandingDetector::ImpactSpeed(float vyBefore, float vyNow, float gravityY, float dt) {
    // With -5 m/s before, gravity -9.81 and a step of 0.02 s, free fall would give about -5.2; a
    // tyre now at 0 took an impact of about 5.2. A tyre moving down faster than free fall gives 0.
    return std::max(0.f, vyNow - (vyBefore + gravityY * dt));
}

void LandingDetector::OnEnable() {
    // A car switched back on (a continue) was put down by hand: no landing to report.
    Reset();
}

void LandingDetector::Reset() {
    known_ = false;
    airTime_ = 0.f;
}

void LandingDetector::FixedUpdate() {
    const float dt = engine().time().fixedDeltaTime;
    const float gravityY = scene().physics().gravity().y;
    bool touching[2] = {false, false};
    float vy[2] = {0.f, 0.f};
    for (int i = 0; i < 2; ++i) {
        if (!wheels[i] || !tyres[i]) return;
        touching[i] = tyres[i]->IsTouchingLayers(groundLayerMask);
        vy[i] = wheels[i]->velocity().y;
    }
    if (known_) {
        const bool wasAirborne = !touching_[0] && !touching_[1];
        // At 0.02 s a step, a bump that lifts both tyres for two steps reaches 0.04 s and is not a
        // landing.
        if (wasAirborne && airTime_ >= minAirTime) {
            HardLanding hardest;
            for (int i = 0; i < 2; ++i) {
                if (!touching[i]) continue;
                const float impact = ImpactSpeed(vyBefore_[i], vy[i], gravityY, dt);
                // When both tyres land in one step the harder one is reported, and the rear one on
                // a tie.
                if (impact > hardest.impactSpeed)
                    hardest = {impact, wheels[i]->position(), i};
            }
            if (touching[0] || touching[1]) {
                ++landings;
                lastImpactSpeed = hardest.impactSpeed;
            }
            if (hardest.impactSpeed >= hardLandingSpeed) {
                ++hardLandings;
                // A listener may remove itself: call a copy of the list.
                const auto listeners = listeners_;
                for (const auto& [id, listener] : listeners) listener(hardest);
            }
        }
        airTime_ = touching[0] || touching[1] ? 0.f : airTime_ + dt;
    }
    // Must come after the comparison above, which needs the previous step's values.
    for (int i = 0; i < 2; ++i) {
        touching_[i] = touching[i];
        vyBefore_[i] = vy[i];
    }
    known_ = true;
}

}  // namespace dw
