/*
 * Collects destruction requests during the frame and carries them out in Flush. DestroyTree runs
 * the callbacks of a subtree, empties the handles to it and records its objects in gone_, but
 * frees no memory; Flush passes that list to the caller, while DestroyScene discards it.
 */
#include "platform/core/SceneTeardown.h"

#include <algorithm>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {

void SceneTeardown::Request(SceneObject& object) {
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        stack.insert(stack.end(), o->children_.begin(), o->children_.end());
    }
    // Only the top object is queued, as DestroyTree gathers the subtree itself. The marks above
    // take effect at once, and a marked object gets no further OnEnable.
    pending_.emplace_back(&object);
}

void SceneTeardown::RequestAt(SceneObject& object, double at) {
    delayed_.push_back({Ref<SceneObject>(&object), at});
}

std::vector<SceneObject*> SceneTeardown::Flush(double now) {
    for (auto& d : delayed_)
        if (d.object && now >= d.at) {
            engine_.Destroy(d.object.get());
            d.object.reset();
        }
    std::erase_if(delayed_, [](const Delayed& d) { return !d.object; });
    while (!pending_.empty()) {
        // The batch is moved out first because callbacks may request more destruction while it is
        // being walked. Those requests land in pending_ and are handled by another round of this
        // loop.
        auto batch = std::move(pending_);
        pending_.clear();
        for (const Ref<SceneObject>& o : batch)
            if (o) DestroyTree(*o);  // else: went with its scene, or with an earlier entry
    }
    return std::exchange(gone_, {});
}

void SceneTeardown::DestroyTree(SceneObject& object) {
    if (!object.alive()) return;
    // Must come before the detaching below, since activity depends on the parents.
    if (object.activeInHierarchy()) engine_.Deactivate(object);
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    // Depth-first order, as the hierarchy reads: parents before children, siblings in order.
    std::vector<SceneObject*> ordered;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyPending_ = true;
        ordered.push_back(o);
        gone_.push_back(o);
        // Children are pushed in reverse because the stack pops the last one first: for children A
        // and B, B is pushed before A, so A and its subtree come out before B.
        stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
    }
    for (SceneObject* o : ordered) {
        for (auto& comp : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) {
                engine_.sequences_.StopAllOf(*b);
                if (b->awoken_) b->OnDestroy();
                engine_.UnregisterBehaviour(b);
            } else {
                engine_.Untrack(*comp);
                comp->OnComponentDestroyed();
            }
            engine_.RemoveTicker(comp.get());
        }
    }
    // A separate pass, so that handles within the subtree still work during every callback above.
    for (SceneObject* o : ordered) {
        for (auto& comp : o->components_) comp->Invalidate();
        o->Invalidate();
    }
}

void SceneTeardown::DestroyScene(Scene& scene) {
    if (scene.hasPhysics()) scene.physics().LetGo();
    for (SceneObject* root : scene.roots()) DestroyTree(*root);
    gone_.clear();  // the scene frees them all
}

void SceneTeardown::ForgetGone() {
    std::erase_if(pending_, [](const Ref<SceneObject>& o) { return !o; });
    std::erase_if(delayed_, [](const Delayed& d) { return !d.object; });
}

}  // namespace dw
