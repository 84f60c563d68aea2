#include "level/PlankGlider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {

void PlankGlider::Start() {
    origin_ = gameObject().position().xy();
}

void PlankGlider::FixedUpdate() {
    auto* body = GetComponent<Rigidbody2D>();
    if (!body || period <= 0.f) return;
    // Where the plank must be at the end of the coming step.
    elapsed_ += engine().time().fixedDeltaTime;
    constexpr double kTwoPi = 6.283185307179586;
    const float along = static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * elapsed_ / period));
    body->MovePosition(origin_ + travel * along);
}

}  // namespace dw
