/*
 * Lays the session's design as a level, then marks its LevelController as a user track and sets
 * where quitting leads and how runs are credited.
 */
#include "content/tracks/UserTrackScene.h"

#include "content/levels/MapScene.h"
#include "content/tracks/TrackScores.h"
#include "content/tracks/TrackSession.h"
#include "level/LevelController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"

namespace dw {

void BuildUserTrackScene(Scene& scene, const GameAssets& assets, TrackSession& session) {
    BuildTrackScene(scene, assets, session.design, session.difficulty);
    for (const auto& object : scene.objects()) {
        auto* level = object->GetComponent<LevelController>();
        if (!level) continue;
        level->isUserTrack = true;
        level->quitScene = session.returnScene;
        Engine& engine = scene.engine();
        // Hash and difficulty are copied, so a later change to the session cannot credit this run
        // to another track. The engine is held by reference and its database is looked up when the
        // run is credited.
        level->creditUserTrack = [&engine, hash = session.hash,
                                  difficulty = session.difficulty](float score, bool finished) {
            TrackScores(engine.store().database()).Record(hash, difficulty, {score, finished});
        };
    }
}

}  // namespace dw
