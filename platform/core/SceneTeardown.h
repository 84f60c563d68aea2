#pragma once
// Taking objects out of the game: destruction asked during a frame (at once or after some
// game time) runs at the end of the frame, and a scene that is switched away goes whole.
// Destroying an object switches its subtree off (OnDisable), sends OnDestroy to the
// behaviours that woke, lets every other component let go of what it holds, and makes
// every handle to them read empty; the scene frees them afterwards.
//
// Owned by the engine and called only by it. Requests are kept as weak handles, so a
// request for an object that went with its scene is simply dropped.

#include <vector>

#include "platform/core/Object.h"

namespace dw {

class Engine;
class Scene;
class SceneObject;

class SceneTeardown {
  public:
    explicit SceneTeardown(Engine& engine) : engine_(engine) {}

    /// Marks `object` and its subtree to go at the next Flush, or asks for that once the
    /// game time reaches `at` (when `delayed`).
    void Request(SceneObject& object);
    void RequestAt(SceneObject& object, double at);
    /// End of the frame: requests whose time has come join the pending ones, and every
    /// pending object is destroyed (objects destroyed meanwhile too). Returns the objects
    /// destroyed, each of its subtree included, for their scenes to free.
    std::vector<SceneObject*> Flush(double now);
    /// Destroys one object's subtree now.
    void DestroyTree(SceneObject& object);
    /// Destroys every object of a scene that is going, its physics world let go first so
    /// the world is freed in one piece rather than body by body.
    void DestroyScene(Scene& scene);
    /// Forgets requests whose objects are gone.
    void ForgetGone();

  private:
    struct Delayed {
        Ref<SceneObject> object;
        double at;
    };
    Engine& engine_;
    std::vector<Ref<SceneObject>> pending_;
    std::vector<Delayed> delayed_;
    std::vector<SceneObject*> gone_;
};

}  // namespace dw
