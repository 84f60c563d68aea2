#pragma once
// Watches the car's two tyres and tells listeners when the car comes down hard: a tyre
// regains ground contact after the car was in the air and the ground takes at least
// `hardLandingSpeed` of vertical speed out of it in that step. Listeners (dust, camera
// shake, pad rumble) hook in with AddListener; they are called from FixedUpdate, once
// per landing (a second tyre touching down in the same landing does not call again).

#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Vec.h"
#include "platform/physics/PhysicsTypes.h"

namespace dw {

class Collider2D;
class Rigidbody2D;

struct HardLanding {
    /// Vertical speed the ground took out of the landing tyre, m/s (positive).
    float impactSpeed = 0.f;
    /// Where the landing tyre's centre was.
    Vec2 at;
    /// 0 rear tyre, 1 front tyre.
    int wheel = 0;
};

class LandingDetector : public Behaviour {
  public:
    using Listener = std::function<void(const HardLanding&)>;

    /// Rear (0) and front (1) wheel bodies and their tyre colliders.
    Ref<Rigidbody2D> wheels[2];
    Ref<Collider2D> tyres[2];
    LayerMask groundLayerMask;
    /// A landing is hard from this vertical impact speed (m/s): a free fall of 1.03 m under
    /// Earth's gravity. Crests and jumps of the easy Earth maps land below 3.7 m/s.
    float hardLandingSpeed = 4.5f;
    /// Both tyres must have been off the ground this long for a touchdown to count as a
    /// landing: rolling over bumps loses contact for a step or two.
    float minAirTime = 0.1f;

    /// Landings (touchdowns after `minAirTime` in the air) and hard landings since the car
    /// was built, and the last landing's impact speed.
    int landings = 0;
    int hardLandings = 0;
    float lastImpactSpeed = 0.f;

    /// Registers a listener; the id removes it. A listener that outlives its own object
    /// must reach that object through a weak handle.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    void OnEnable() override;
    void FixedUpdate() override;

    /// The vertical speed the ground took out of a tyre over one step: its vertical
    /// velocity now against the one it would have had in free fall.
    static float ImpactSpeed(float vyBefore, float vyNow, float gravityY, float dt);

  private:
    void Reset();

    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool touching_[2] = {false, false};
    float vyBefore_[2] = {0.f, 0.f};
    bool known_ = false;
    float airTime_ = 0.f;
};

}  // namespace dw
