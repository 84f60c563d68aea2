#pragma once
// The scene's Box2D world: stepping, publishing body poses to their objects, trigger
// callbacks, the layer collision matrix and the queries (ray casts, overlaps).
//
// Ownership: each Scene owns one, made on first use; every body, fixture and joint in it
// belongs to a physics component of that scene, and the scene destroys its objects
// before its world. Game code reaches it through `scene().physics()`. The engine steps
// the active scene's world only; bodies of objects kept across scene loads stay in the
// world of the scene they were made in and lose their fixtures when it goes.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/PhysicsTypes.h"

class b2World;
class b2Body;

namespace dw {

class Collider2D;
class Rigidbody2D;
class WheelJoint2D;
class TriggerDispatcher;
class KinematicTriggerTracker;

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of `dt` seconds, in this order: joints waiting for (re)building are
    /// built, kinematic moves (MovePosition/MoveRotation) become velocities, Box2D steps,
    /// every moving body's pose is published to its object (parents before children),
    /// and overlaps of kinematic bodies with static triggers are tracked. Called by the
    /// engine in each fixed step (tests may call it directly); never from a callback.
    void Step(float dt);
    /// Sends OnTriggerEnter2D for the trigger overlaps that began in the last Step, to the
    /// behaviours of both colliders' objects and of their bodies' objects (a car's root
    /// hears what its child fixtures enter). A receiver hears another collider once when
    /// the first of its fixtures starts to overlap it, and again only after all have
    /// left. Called by the engine right after Step; callbacks may destroy or switch off
    /// objects and colliders.
    void DispatchTriggers();

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    // --- layers ---
    /// Whether objects of layers `a` and `b` (0..31) collide; all pairs do at first.
    /// Changing it refilters every existing fixture.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const { return layers_.Get(a, b); }
    /// The layers that `layer` collides with, as Box2D mask bits.
    std::uint32_t CollisionMaskOf(int layer) const { return layers_.MaskOf(layer); }

    // --- queries (valid at any time outside a physics callback) ---
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    /// The nearest collider on `mask` hit by the ray from `origin` along `direction`
    /// (any length) over `distance` metres. Triggers are skipped unless `hitTriggers`.
    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                        LayerMask mask = LayerMask::Everything(),
                                        bool hitTriggers = false) const;
    /// Whether Raycast with the same arguments would find a collider: the walk ends at the
    /// first one instead of looking on for the nearest.
    bool RaycastHitsAny(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                        LayerMask mask = LayerMask::Everything(), bool hitTriggers = false) const;
    /// A collider on `mask` that contains the point, or nullptr.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything(),
                             bool hitTriggers = false) const;
    /// A collider on `mask` that overlaps the circle, or nullptr.
    Collider2D* OverlapCircle(Vec2 centre, float radius, LayerMask mask = LayerMask::Everything(),
                              bool hitTriggers = false) const;
    /// Counts what can change a query's answer: every step, and every fixture made or
    /// taken away, layer reread and body moved by hand, switched on or off or retyped.
    /// While it stays the same, the same query on this world gives the same answer.
    std::uint64_t revision() const { return revision_; }

    /// The scene is going: every component lets go of its Box2D pointers at once, so the
    /// world is freed in one piece with the scene instead of fixture by fixture (which,
    /// for a world never stepped, costs Box2D a scan of every new proxy per fixture).
    /// Queries still work; nothing is simulated or rebuilt in this world afterwards.
    void LetGo();

    // --- used by the physics components (engine internals) ---
    b2World& world() { return *world_; }
    const b2World& world() const { return *world_; }
    /// The one static body at the origin that carries every collider with no Rigidbody2D
    /// on its object or above it.
    b2Body& staticBody();
    void RegisterBody(Rigidbody2D& body);
    void UnregisterBody(Rigidbody2D& body);
    /// A body's object moved in the hierarchy: publishing order is recomputed.
    void BodyHierarchyChanged() { bodiesSorted_ = false; }
    /// A body or fixture changed outside a step: queries may answer differently.
    void NoteChange() { ++revision_; }
    /// Every live collider, so layer changes reach their fixtures.
    void RegisterCollider(Collider2D& collider);
    void UnregisterCollider(Collider2D& collider);
    void RegisterJoint(WheelJoint2D& joint);
    void UnregisterJoint(WheelJoint2D& joint);
    /// Joints on or to `body` rebuild before the next step (its scale changed).
    void MarkJointsDirty(const Rigidbody2D& body);
    /// The collider lost its fixtures: forget its tracked kinematic overlaps.
    void ForgetCollider(const Collider2D& collider);
    /// Whether the tracker saw the two colliders overlap in the last step (kinematic
    /// bodies against static triggers, which Box2D makes no contacts for).
    bool TrackedOverlap(const Collider2D& a, const Collider2D& b) const;
    /// Whether the tracker saw the collider overlap anything in the last step.
    bool TrackedOverlapOf(const Collider2D& collider) const;

  private:
    void BuildPendingJoints();
    void BeginKinematicMoves(float dt);
    void EndKinematicMoves();
    void PublishPoses();
    Collider2D* InsideOutline(Vec2 point, LayerMask mask) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<TriggerDispatcher> triggers_;
    std::unique_ptr<KinematicTriggerTracker> kinematic_;
    struct Callbacks;  // Box2D's contact filter and destruction listener
    std::unique_ptr<Callbacks> callbacks_;
    b2Body* staticBody_ = nullptr;
    LayerCollisionMatrix layers_;
    std::vector<Rigidbody2D*> bodies_;  // sorted by depth when bodiesSorted_
    bool bodiesSorted_ = true;
    std::vector<WheelJoint2D*> joints_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> outlines_;  // chain-built solids, for point queries
    std::uint64_t revision_ = 0;
};

}  // namespace dw
