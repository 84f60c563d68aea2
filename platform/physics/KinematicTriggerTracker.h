#pragma once
// Internal to the physics room: Box2D makes no contacts between a kinematic body and a
// static one, so triggers between them are found here by testing overlaps after each
// step. A pair fires once when it starts to overlap.

#include <utility>
#include <vector>

class b2World;

namespace dw {

class Collider2D;
class Rigidbody2D;
class TriggerDispatcher;
class LayerCollisionMatrix;

class KinematicTriggerTracker {
  public:
    /// Tests every fixture of the enabled kinematic bodies among `bodies` against the
    /// static and kinematic fixtures around it; reports pairs that began or stopped
    /// overlapping.
    void Track(b2World& world, const std::vector<Rigidbody2D*>& bodies,
               const LayerCollisionMatrix& layers, TriggerDispatcher& out);
    bool Overlapping(const Collider2D& a, const Collider2D& b) const;
    bool OverlappingAny(const Collider2D& c) const;
    /// The collider lost its fixtures: its overlaps end, a later one is new.
    void Forget(const Collider2D& collider, TriggerDispatcher& out);

  private:
    using Pair = std::pair<const Collider2D*, const Collider2D*>;  // ordered by address
    static void Report(const Pair& p, int change, TriggerDispatcher& out);
    std::vector<Pair> pairs_;
    std::vector<Pair> found_;
};

}  // namespace dw
