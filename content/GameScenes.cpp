/*
 * Fills the scene table with one builder function per scene. Nothing is built here: each entry is
 * a closure that constructs its scene when it is called. The order of the Add calls matters,
 * because scene numbers follow it and the constants in the header count on them.
 */
#include "content/GameScenes.h"

#include <string>

#include "content/GameAssets.h"
#include "content/daily/DailyScenes.h"
#include "content/levels/MapScene.h"
#include "content/menu/MainMenuScene.h"
#include "content/showcase/Showcase.h"
#include "content/tracks/TrackSession.h"
#include "content/tracks/TrackEditorScene.h"
#include "content/tracks/UserTrackScene.h"
#include "content/tutorial/TutorialScene.h"
#include "platform/core/Scene.h"

namespace dw {

SceneTable MakeGameScenes(const GameAssets& assets, std::shared_ptr<TrackSession> session) {
    if (!session) session = std::make_shared<TrackSession>();
    SceneTable table;
    // Added first so that the menu gets number 0.
    table.Add("MainMenu",
              [&assets, session](Scene& scene) { BuildMainMenu(scene, assets, session.get()); });
    // Hard maps at their map numbers, easy ones eight further on (high scores rely on it).
    for (Difficulty d : {Difficulty::Hard, Difficulty::Easy}) {
        // With the menu at 0, "Map3" lands at 3 and "Map3easy" at 8 + 3 = 11.
        for (int n = 1; n <= scenes::kMapCount; ++n) {
            const std::string name =
                "Map" + std::to_string(n) + (d == Difficulty::Easy ? "easy" : "");
            // The loop variables are captured by value because the builder runs after the loops
            // have ended.
            table.Add(name, [&assets, n, d](Scene& scene) { BuildMapScene(scene, assets, n, d); });
        }
    }
    table.Add(scenes::kTutorial, [&assets](Scene& scene) { BuildTutorialScene(scene, assets); });
    using ChallengeBuilder = void (*)(Scene&, const GameAssets&);
    // The position decides the name: the tyre challenge is "Daily1" and the moon challenge
    // "Daily5".
    const ChallengeBuilder challenges[5] = {BuildTyreChallenge, BuildPlatformChallenge,
                                            BuildIceChallenge, BuildSpinnerChallenge,
                                            BuildMoonChallenge};
    for (int n = 1; n <= 5; ++n)
        table.Add("Daily" + std::to_string(n),
                  [&assets, build = challenges[n - 1]](Scene& scene) { build(scene, assets); });
    RegisterShowcase(table, assets.art);
    // Holding the shared pointer by value keeps the session alive as long as the closure, and lets
    // the menu, this scene and the editor work on the same one.
    table.Add(scenes::kUserTrack, [&assets, session](Scene& scene) {
        BuildUserTrackScene(scene, assets, *session);
    });
    table.Add(scenes::kTrackEditor, [&assets, session](Scene& scene) {
        BuildTrackEditorScene(scene, assets, *session);
    });
    return table;
}

}  // namespace dw
