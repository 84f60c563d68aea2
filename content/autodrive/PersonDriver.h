#pragma once
// Plays a level as a keyboard person would: each frame the car is looked at as the person
// sees it (PersonSight), the person's pace (PersonPace) turns old sights into keys on a
// fixed grid, and those keys are pressed and released on the game's own input. After a
// crash it answers the panels as the bot does.

#include <memory>

#include "content/autodrive/PersonPace.h"
#include "content/autodrive/RunPanels.h"

namespace dw {

class Engine;
namespace ui {
class UiSystem;
}

class PersonDriver {
  public:
    /// `engine` and `ui` must outlive the driver.
    PersonDriver(Engine& engine, ui::UiSystem& ui, std::unique_ptr<PersonMind> mind);

    /// Call before each frame of `dt` seconds.
    void BeforeFrame(float dt);

    bool finished() const { return finished_; }
    /// Roof crashes so far, across retries.
    int crashes() const { return crashes_; }
    /// The keys held now.
    const PersonKeys& held() const { return held_; }

  private:
    void Hold(const PersonKeys& keys);

    Engine& engine_;
    RunPanels panels_;
    std::unique_ptr<PersonMind> mind_;
    PersonPace pace_;
    PersonKeys held_{};
    double time_ = 0.0;
    bool wasDriving_ = false;
    bool finished_ = false;
    int crashes_ = 0;
};

}  // namespace dw
