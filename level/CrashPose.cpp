/*
 * Watches the car once a frame and reacts to it switching on or off. LateUpdate finds the car
 * through the LevelController on the same object and compares its state with the last frame's. A
 * change from on to off calls Snapshot, which poses a set of sprite copies; the car being on again
 * hides them. The copies are made once and reused for later crashes.
 */
#include "level/CrashPose.h"

#include <functional>
#include <vector>

#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace dw {

bool CrashPose::showing() const {
    return wreck && wreck->activeSelf();
}

void CrashPose::LateUpdate() {
    if (!car_) {
        const auto* level = GetComponent<LevelController>();
        if (level) car_ = level->player;
        // A newly found car counts as having been off, so one that is already inactive when first
        // seen leaves no picture.
        carWasOn_ = false;
        if (!car_) return;
    }
    const bool on = car_->activeInHierarchy();
    if (carWasOn_ && !on) Snapshot(*car_);
    if (on && showing()) wreck->SetActive(false);
    carWasOn_ = on;
}

void CrashPose::Snapshot(const SceneObject& car) {
    std::vector<const SpriteRenderer*> parts;
    // Tests activeSelf of the children and not activeInHierarchy, because the car's root is
    // already off here and the whole tree would count as inactive.
    std::function<void(const SceneObject&)> collect = [&](const SceneObject& o) {
        for (const SpriteRenderer* s : o.GetComponents<SpriteRenderer>())
            if (s->enabled()) parts.push_back(s);
        for (const SceneObject* child : o.children())
            if (child->activeSelf()) collect(*child);
    };
    collect(car);
    if (!wreck) {
        SceneObject& still = scene().CreateObject(car.name + "Wreck");
        for (const SpriteRenderer* part : parts) {
            SceneObject& piece = scene().CreateObject(part->gameObject().name, &still);
            piece.AddComponent<SpriteRenderer>(part->sprite, part->sortingOrder);
        }
        wreck = still;
    }
    const float alpha = engine().time().fixedAlpha;
    const auto& pieces = wreck->children();
    // Pieces and parts are paired by index, in the order collect visits them.
    for (std::size_t i = 0; i < parts.size() && i < pieces.size(); ++i) {
        const SceneObject& from = parts[i]->gameObject();
        SceneObject& piece = *pieces[i];
        // Where the part was drawn: between its body's last two physics poses.
        const Pose2D pose = Rigidbody2D::InterpolatedPoseOf(from, alpha);
        piece.SetPosition({pose.position.x, pose.position.y, from.position().z});
        piece.SetRotation(pose.rotation);
        // The wreck's root is given no scale of its own, so the part's world scale serves as the
        // piece's local scale.
        piece.SetLocalScale(from.lossyScale());
        if (auto* look = piece.GetComponent<SpriteRenderer>()) look->tint = parts[i]->tint;
    }
    wreck->SetActive(true);
}

}  // namespace dw
