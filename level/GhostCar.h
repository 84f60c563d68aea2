#pragma once
// A ghost: a translucent car that drives a recorded run's poses beside the player's car,
// keyed to the run clock, so it is where that run was at the same time since the lights.
// It has no body, no collider and no sound. Its text in the heads-up display shows how
// far the player is ahead ("+12 m") or behind ("−3 m"). Stored "GhostOn" 0 hides it.

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "state/RunRecord.h"

namespace dw {

class SceneObject;
namespace ui {
class Text;
}

class GhostCar : public Behaviour {
  public:
    std::shared_ptr<const RunRecord> run;
    /// The pictures: chassis, rear wheel, front wheel (roots of their own).
    Ref<SceneObject> parts[3];
    Ref<ui::Text> gapText;
    /// Whose run it is: "" for the player's own best, the other player's name for an
    /// imported one ("Ghost: NAME +3 m", the name shown as it was stored).
    std::string player;

    void LateUpdate() override;

    /// "+12 m", "−3 m" (a minus sign), "+0 m": metres ahead, rounded.
    static std::string GapText(float metresAhead);

  private:
    void Show(bool on);
    bool shown_ = true;
};

}  // namespace dw
