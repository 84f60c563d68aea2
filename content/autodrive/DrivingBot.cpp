#include "content/autodrive/DrivingBot.h"

#include <algorithm>
#include <cmath>

#include "content/autodrive/WrapDegrees.h"
#include "content/levels/LevelLayers.h"
#include "level/CarController.h"
#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Slider.h"

namespace dw {
namespace {

int K(Key k) {
    return static_cast<int>(k);
}

}  // namespace

DrivingBot::Ground DrivingBot::GroundAt(float x, float aboveY) const {
    const PhysicsWorld& physics = engine_.activeScene().physics();
    const auto hit =
        physics.Raycast({x, aboveY + 20.f}, {0.f, -1.f}, 80.f, LayerMask::Of({layers::kGround}));
    if (!hit) return {};
    return {true, hit->point.y};
}

void DrivingBot::Hold(int key, bool down) {
    if (held_[key] == down) return;
    held_[key] = down;
    Input& input = engine_.input();
    if (down)
        input.KeyDown(static_cast<Key>(key));
    else
        input.KeyUp(static_cast<Key>(key));
}

void DrivingBot::ReleaseAll() {
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::Q}) Hold(K(k), false);
}

void DrivingBot::BeforeFrame(float dt) {
    if (panels_.MapFinished()) {
        finished_ = true;
        ReleaseAll();
        return;
    }
    // A tap of Space lasts one frame.
    if (held_[K(Key::Space)]) Hold(K(Key::Space), false);
    LevelController* level = LevelController::_instance.get();
    SceneObject* car = level ? level->player.get() : nullptr;
    if (!car || !car->activeInHierarchy()) {
        if (wasDriving_) ++crashes_;
        wasDriving_ = false;
        ReleaseAll();
        panels_.Answer();
        return;
    }
    if (!wasDriving_) {
        // A new run or a continue: progress is measured afresh from here.
        bestX_ = -1e9f;
        sinceProgress_ = 0.f;
        reverseFor_ = 0.f;
    }
    wasDriving_ = true;
    Drive(*car, dt);
}

void DrivingBot::Drive(SceneObject& car, float dt) {
    auto* body = car.GetComponent<Rigidbody2D>();
    auto* controller = car.GetComponent<CarController>();
    if (!body || !controller) return;
    const Vec2 p = body->position(), v = body->velocity();
    const float angle = WrapDegrees(body->rotation()), spin = body->angularVelocity();
    const bool onGround = controller->OnGround();

    // The ground under the car's length, and ahead of it.
    const Ground behind = GroundAt(p.x - 0.5f, p.y), ahead = GroundAt(p.x + 0.5f, p.y);
    float slope = 0.f;
    if (behind.hit && ahead.hit) slope = std::atan2(ahead.y - behind.y, 1.f) * kRadToDeg;

    // In the air, aim the car at the slope it will land on.
    float target = slope;
    bool airborne = !onGround;
    if (airborne) {
        const float g = -engine_.activeScene().physics().gravity().y;
        Vec2 q = p, u = v;
        for (int i = 0; i < 60; ++i) {
            q += u * 0.05f;
            u.y -= g * 0.05f;
            const Ground under = GroundAt(q.x, q.y);
            if (under.hit && q.y <= under.y + 0.45f) {
                const Ground a = GroundAt(q.x - 0.5f, q.y), b = GroundAt(q.x + 0.5f, q.y);
                if (a.hit && b.hit) target = std::atan2(b.y - a.y, 1.f) * kRadToDeg;
                break;
            }
        }
    }

    // Tilt: a spin toward the target attitude, held by pulsing the tilt keys.
    const float error = WrapDegrees(target - angle);
    const float wantSpin = std::clamp(error * 4.f, -240.f, 240.f);
    const float push = (wantSpin - spin) / 180.f;
    const float deadBand = airborne ? 0.05f : 0.25f;
    bool left = false, right = false;
    if (std::abs(push) > deadBand) {
        tiltDuty_ += std::min(1.f, std::abs(push));
        if (tiltDuty_ >= 1.f) {
            tiltDuty_ -= 1.f;
            (push > 0.f ? left : right) = true;
        }
    }
    Hold(K(Key::Left), left);
    Hold(K(Key::Right), right);

    // Progress watch: a car that goes nowhere backs off and tries again with a jump.
    if (p.x > bestX_ + 0.5f) {
        bestX_ = p.x;
        sinceProgress_ = 0.f;
    } else if (controller->go) {
        sinceProgress_ += dt;
    }
    if (sinceProgress_ > 3.f) {
        reverseFor_ = 0.8f;
        sinceProgress_ = 0.f;
    }

    bool gas = true, reverse = false;
    if (reverseFor_ > 0.f) {
        reverseFor_ -= dt;
        gas = false;
        reverse = true;
        if (reverseFor_ <= 0.f) jumpWait_ = 0.f;
    } else if (onGround && error < -18.f) {
        // Nose too high: ease off before the wheelie turns into a flip.
        coastFor_ = 0.25f;
    }
    if (coastFor_ > 0.f) {
        coastFor_ -= dt;
        gas = false;
    }
    Hold(K(Key::Down), reverse);
    Hold(K(Key::Up), gas);

    // Boost up steep slopes when the car is slowing.
    const auto* bar = controller->boostSlider.get();
    const bool boost = onGround && slope > 10.f && v.x < 3.f && bar && bar->value() > 0.f && gas;
    Hold(K(Key::Q), boost);

    // Jump a ledge ahead, or out of a spot the car cannot drive out of.
    jumpWait_ -= dt;
    const Ground ledge = GroundAt(p.x + 1.2f, p.y);
    const Ground here = GroundAt(p.x, p.y);
    const bool wall = ledge.hit && here.hit && ledge.y - here.y > 0.5f;
    // A car resting on its side, its back or its belly can only be freed by a jump: the
    // jump pushes straight up from any attitude, on the ground or not.
    const bool stuck = sinceProgress_ > (std::abs(angle) > 60.f ? 1.f : 1.5f);
    if (jumpWait_ <= 0.f && controller->go && ((onGround && wall) || stuck)) {
        Hold(K(Key::Space), true);
        jumpWait_ = 1.2f;
    }
}

}  // namespace dw
