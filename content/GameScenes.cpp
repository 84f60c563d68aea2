#include "content/GameScenes.h"

#include <string>

#include "content/GameAssets.h"
#include "content/menu/MainMenuScene.h"
#include "content/showcase/Showcase.h"
#include "content/tutorial/TutorialPlaceholder.h"
#include "platform/core/Scene.h"

namespace dw {
namespace {

// Scenes whose content has not been authored yet hold a single named object, so the
// table's names and indices are fixed from the start.
SceneBuilder Placeholder(std::string name) {
    return [name](Scene& scene) { scene.CreateObject(name); };
}

}  // namespace

SceneTable MakeGameScenes(const GameAssets& assets) {
    SceneTable table;
    table.Add("MainMenu", [&assets](Scene& scene) { BuildMainMenu(scene, assets); });
    for (int n = 1; n <= scenes::kMapCount; ++n) {
        const std::string name = "Map" + std::to_string(n);
        table.Add(name, Placeholder(name));
    }
    for (int n = 1; n <= scenes::kMapCount; ++n) {
        const std::string name = "Map" + std::to_string(n) + "easy";
        table.Add(name, Placeholder(name));
    }
    table.Add(scenes::kTutorial, BuildTutorialPlaceholder);
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "Daily" + std::to_string(n);
        table.Add(name, Placeholder(name));
    }
    RegisterShowcase(table, assets.art);
    return table;
}

}  // namespace dw
