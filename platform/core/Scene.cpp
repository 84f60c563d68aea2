#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Components release their bodies while the world still exists.
    objects_.clear();
    physics_.reset();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& o = *objects_.back();
    o.order_ = nextOrder_++;
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    // A live object made outside a build counts as awake: components added to it wake.
    o.woken_ = !engine_->wakeSuspended() && o.activeInHierarchy();
    return o;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->parent_) out.push_back(o.get());
    return out;
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
    return *physics_;
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->scene_ = this;
    object->order_ = nextOrder_++;
    objects_.push_back(std::move(object));
}

void Scene::RemoveDestroyed(const std::vector<SceneObject*>& gone) {
    // The list is in creation order, so each one is found by its rank; the objects that
    // stay are not touched, only their places in the list shift.
    std::vector<size_t> places;
    for (SceneObject* o : gone) {
        if (o->scene_ != this) continue;
        const auto it = std::lower_bound(
            objects_.begin(), objects_.end(), o->order_,
            [](const std::unique_ptr<SceneObject>& e, std::uint64_t order) { return e->order_ < order; });
        if (it != objects_.end() && it->get() == o) places.push_back(it - objects_.begin());
    }
    if (places.empty()) return;
    std::vector<std::unique_ptr<SceneObject>> dead;
    for (size_t i : places) dead.push_back(std::move(objects_[i]));
    // What goes is mostly what came last (effects, pickups): only the places from the
    // first gone one on shift.
    const auto first = objects_.begin() + *std::min_element(places.begin(), places.end());
    objects_.erase(std::remove(first, objects_.end(), nullptr), objects_.end());
    dead.clear();
}

}  // namespace dw
