/*
 * Adds ghost cars to a map as it loads. OnSceneLoaded turns the scene's build index into a map and
 * difficulty, looks up the stored runs for that pair, and passes each to AddGhost, which decodes
 * it and builds the car and its gap text. Registration with the engine lasts exactly as long as
 * the object.
 */
#include "content/replay/Ghosts.h"

#include <memory>

#include "content/GameScenes.h"
#include "content/cars/CarHandling.h"
#include "content/cars/CarTemplates.h"
#include "level/GhostCar.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/RunRecord.h"
#include "state/RunTables.h"

namespace dw {
namespace {

// Gives the map counted from 1 and the difficulty, 1 for hard and 0 for easy; kFirstHardMap + 2
// gives {3, 1}. Scenes outside both ranges give nullopt, which means no ghosts.
std::optional<std::pair<int, int>> MapOfScene(int buildIndex) {
    if (buildIndex >= scenes::kFirstHardMap && buildIndex < scenes::kFirstHardMap + scenes::kMapCount)
        return std::pair{buildIndex - scenes::kFirstHardMap + 1, 1};
    if (buildIndex >= scenes::kFirstEasyMap && buildIndex < scenes::kFirstEasyMap + scenes::kMapCount)
        return std::pair{buildIndex - scenes::kFirstEasyMap + 1, 0};
    return std::nullopt;
}

void AddGhost(Engine& engine, Scene& scene, const ArtLibrary& art, const StoredRun& stored,
              Color tint, const std::string& player, int row) {
    DecodedRun decoded = DecodeRun(stored.replay);
    // Tested before anything is created, so an unreadable or empty run leaves no objects in the
    // scene.
    if (!decoded.run || decoded.run->poses.empty()) return;
    // Keeps a stored car number within the templates BuildGhostCar can be asked for.
    const int car = std::clamp(decoded.run->car, 0, kCarTemplateCount - 1);
    const auto parts = BuildGhostCar(scene, art, car, tint);
    SceneObject& holder = scene.CreateObject(player.empty() ? "Ghost" : "OtherGhost");
    auto& ghost = holder.AddComponent<GhostCar>();
    // Moves the run out of decoded, so nothing below may read it from there.
    ghost.run = std::make_shared<const RunRecord>(std::move(*decoded.run));
    for (int i = 0; i < 3; ++i) ghost.parts[i] = *parts[i];
    ghost.player = player;
    // Without a HUD the ghost still drives, only without a gap text. Row 0 sits at 90 and row 1 at
    // 120.
    if (SceneObject* hud = engine.FindPath("Canvas HUD")) {
        ui::Text& gap = ui::MakeText(*hud, player.empty() ? "GhostGap" : "OtherGhostGap", "", 24.f,
                                     {{0.5f, 0.f}, {0.f, 90.f + 30.f * row}, {420.f, 28.f}},
                                     ui::TextAnchor::MiddleCenter, Color::White());
        gap.SetBold(true);
        gap.SetWordWrap(false);
        gap.raycastTarget = false;
        ghost.gapText = gap;
    }
}

}  // namespace

Ghosts::Ghosts(Engine& engine, const ArtLibrary& art, RunTables& tables)
    : engine_(engine), art_(art), tables_(tables) {
    engine_.AddSystem(this);
}

Ghosts::~Ghosts() { engine_.RemoveSystem(this); }

void Ghosts::OnSceneLoaded(Engine& engine, Scene& scene) {
    const auto map = MapOfScene(scene.buildIndex());
    if (!enabled_ || !map) return;
    const std::string key = std::to_string(map->first);
    const std::string difficulty = DifficultyText(map->second);
    // Counts the gap lines: an imported run takes row 0 if there is no best run. A best run that
    // fails to decode still uses up its row.
    int row = 0;
    if (auto best = tables_.Best(key, difficulty))
        AddGhost(engine, scene, art_, *best, Color{1.f, 1.f, 1.f, 0.45f}, "", row++);
    // An unnamed player becomes "?" because AddGhost takes an empty name to mean the player's own
    // ghost and names its objects accordingly.
    if (auto other = tables_.Imported(key, difficulty))
        AddGhost(engine, scene, art_, *other, Color{0.55f, 0.8f, 1.f, 0.45f},
                 other->player.empty() ? std::string("?") : other->player, row++);
}

}  // namespace dw
