/*
 * Seeds the respawn point from the start object's position; without such an object it stays
 * unchanged.
 */
#include "level/CheckpointController.h"

#include "level/LevelTags.h"
#include "platform/core/Engine.h"

namespace dw {

void CheckpointController::Awake() {
    if (SceneObject* start = engine().FindWithTag(tags::kStartPosition))
        lastChecktpoint = start->position().xy();
}

}  // namespace dw
