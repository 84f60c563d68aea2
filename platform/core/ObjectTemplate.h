#pragma once
// A recipe that builds an object tree; Engine::Instantiate makes live copies of it.

#include <functional>
#include <string>

namespace dw {

class Scene;
class SceneObject;

struct ObjectTemplate {
    std::string name;
    /// Builds the tree's root (and its children) in `scene` at the origin and returns
    /// the root. Runs with waking suspended; the engine wakes the copy afterwards.
    std::function<SceneObject&(Scene& scene)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace dw
