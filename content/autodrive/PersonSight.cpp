/*
 * Builds the person's view of a car from its body, controller and wheel joints, plus a row of
 * downward ray casts. The car's position is stored first, because the sample points are laid out
 * from it.
 */
#include "content/autodrive/PersonSight.h"

#include <cmath>

#include "content/autodrive/WrapDegrees.h"
#include "content/levels/LevelLayers.h"
#include "level/CarController.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {
namespace {

// Checks the tyre's collider against each ground piece the car lists; a missing joint, wheel or
// collider counts as not touching.
bool WheelDown(const CarController& car, const WheelJoint2D* joint) {
    const Rigidbody2D* wheel = joint ? joint->connectedBody() : nullptr;
    const auto* tyre = wheel ? wheel->gameObject().GetComponent<CircleCollider2D>() : nullptr;
    if (!tyre) return false;
    for (const Ref<SceneObject>& piece : car.level) {
        const auto* ground = piece ? piece->GetComponent<PolygonCollider2D>() : nullptr;
        if (ground && tyre->IsTouching(*ground)) return true;
    }
    return false;
}

}  // namespace

// Rounds to the nearest sample. With the car at x 10 the samples start at 7, so 11.2 gives 8.4,
// hence sample 8 at 11.0. Empty means either a gap or a point beyond the sight.
std::optional<float> PersonView::GroundAt(float x) const {
    const int i = static_cast<int>(std::lround((x - GroundX(0)) / kGroundStep));
    if (i < 0 || i >= kGroundSamples) return std::nullopt;
    return ground[static_cast<size_t>(i)];
}

void LookAtGround(PersonView& view, const GroundProbe& probe) {
    for (int i = 0; i < PersonView::kGroundSamples; ++i)
        view.ground[static_cast<size_t>(i)] = probe(view.GroundX(i), view.position.y);
}

std::optional<PersonView> LookAtCar(SceneObject& car, double time) {
    // An inactive car gives no view, which the driver takes as the car being gone.
    if (!car.activeInHierarchy()) return std::nullopt;
    const auto* body = car.GetComponent<Rigidbody2D>();
    const auto* controller = car.GetComponent<CarController>();
    if (!body || !controller) return std::nullopt;
    PersonView v;
    v.time = time;
    v.position = body->position();
    v.angle = WrapDegrees(body->rotation());
    v.velocity = body->velocity();
    v.spin = body->angularVelocity();
    v.onGround = controller->OnGround();
    v.backWheelDown = WheelDown(*controller, controller->wheelJoint2DBack.get());
    v.frontWheelDown = WheelDown(*controller, controller->wheelJoint2DFront.get());
    const PhysicsWorld& physics = car.scene().physics();
    LookAtGround(v, [&physics](float x, float aboveY) -> std::optional<float> {
        // Starts 20 above the car and reaches 60 below it: a car at height 5 is probed from 25
        // down to -55.
        const auto hit = physics.Raycast({x, aboveY + 20.f}, {0.f, -1.f}, 80.f,
                                         LayerMask::Of({layers::kGround}));
        if (!hit) return std::nullopt;
        return hit->point.y;
    });
    return v;
}

}  // namespace dw
