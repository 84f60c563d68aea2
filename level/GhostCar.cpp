/*
 * Places three pictures at a recorded run's pose for the current run time and writes the gap to
 * the player. LateUpdate decides visibility first, then takes the pose, moves the parts and sets
 * the text.
 */
#include "level/GhostCar.h"

#include <cmath>

#include "level/LevelController.h"
#include "level/ScoreController.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"

namespace dw {

std::string GhostCar::GapText(float metresAhead) {
    // Rounding comes before the sign is chosen, so -0.4 gives "+0 m" while -3.2 gives a minus and
    // "3 m".
    const long m = std::lround(metresAhead);
    if (m < 0) return "\u2212" + std::to_string(-m) + " m";
    return "+" + std::to_string(m) + " m";
}

void GhostCar::Show(bool on) {
    // shown_ starts true, so the first call with false does reach the objects and hides them.
    if (on == shown_) return;
    shown_ = on;
    for (auto& p : parts)
        if (p) p->SetActive(on);
    if (gapText) gapText->gameObject().SetActive(on);
}

void GhostCar::LateUpdate() {
    LevelController* level = LevelController::_instance.get();
    const bool on = engine().store().GetInt(keys::kGhostOn, 1) != 0;
    Show(on && run && level);
    // Also guards the uses of run and level below, as shown_ is true only when both are set.
    if (!shown_) return;
    const auto* score =
        level->gameController ? level->gameController->GetComponent<ScoreController>() : nullptr;
    const auto pose = PoseAt(*run, score ? score->time : 0.f);
    if (!pose) return;
    for (int i = 0; i < 3; ++i) {
        if (!parts[i]) continue;
        const BodyPose& b = pose->body[i];
        parts[i]->SetPosition({b.x, b.y, 0.f});
        parts[i]->SetRotation(b.angle);
    }
    SceneObject* car = level->player.get();
    if (!gapText || !car) return;
    const std::string gap = GapText(car->position().x - pose->body[0].x);
    if (player.empty())
        gapText->SetText(gap);
    else
        gapText->SetText("Ghost: {} {}", {player, gap});
}

}  // namespace dw
