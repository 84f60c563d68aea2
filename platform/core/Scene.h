#pragma once
// A scene owns its objects (in creation order) and its physics world.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneObject.h"

namespace dw {

class Engine;
class PhysicsWorld;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Position in the scene table; -1 for the persistent scene.
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return *engine_; }

    /// Creates an active object, as a child of `parent` when given (local pose zero).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

    /// Every object of the scene in creation order (destroyed ones already removed).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    std::vector<SceneObject*> roots() const;

    /// The scene's physics world, created on first use.
    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }

private:
    friend class Engine;
    std::unique_ptr<SceneObject> Take(SceneObject* object);
    void Adopt(std::unique_ptr<SceneObject> object);
    /// Frees destroyed objects of this scene (`gone` may hold others': they are skipped).
    void RemoveDestroyed(const std::vector<SceneObject*>& gone);

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::uint64_t nextOrder_ = 0;
    std::unique_ptr<PhysicsWorld> physics_;
};

}  // namespace dw
