/*
 * Start switches off each child and keeps a reference to it, and the trigger later switches those
 * same rocks on.
 */
#include "level/RockfallController.h"

#include "level/LevelTags.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"

namespace dw {

void RockfallController::Start() {
    const std::vector<SceneObject*> children = gameObject().children();
    for (SceneObject* rock : children) {
        rock->SetActive(false);
        rocks.emplace_back(rock);
    }
}

void RockfallController::OnTriggerEnter2D(Collider2D& other) {
    // Other colliders entering the area must not release the rocks.
    if (other.gameObject().tag != tags::kPlayer) return;
    for (const Ref<SceneObject>& rock : rocks)
        if (rock) rock->SetActive(true);
}

}  // namespace dw
