#pragma once
// The scene's Box2D world.

#include <memory>

class b2World;

namespace dw {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step of `dt` seconds; publishes body poses to their objects.
    void Step(float dt);
    /// Trigger-enter callbacks gathered during the last step, sent to both objects.
    void DispatchTriggers();

    b2World& world() { return *world_; }

private:
    std::unique_ptr<b2World> world_;
};

}  // namespace dw
