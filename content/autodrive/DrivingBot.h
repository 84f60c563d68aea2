#pragma once
// A driver that plays a level through the car's own controls: each frame it looks at the
// car's attitude and motion and at the ground ahead (ray casts against the terrain), then
// holds or releases the keyboard's gas, reverse and tilt keys, taps Space to jump and
// holds Q to boost. It never moves the car or touches the physics; after a crash it
// answers the panels by clicking their controls, as a player would.

#include <array>

#include "content/autodrive/RunPanels.h"
#include "platform/input/Input.h"

namespace dw {

class Engine;
class SceneObject;
namespace ui {
class UiSystem;
}

class DrivingBot {
  public:
    /// `engine` and `ui` must outlive the bot.
    DrivingBot(Engine& engine, ui::UiSystem& ui) : engine_(engine), panels_(engine, ui) {}

    /// Call before each frame of `dt` seconds: presses and releases keys, or clicks a
    /// panel's control when one is open.
    void BeforeFrame(float dt);

    /// The map-finish panel is open.
    bool finished() const { return finished_; }
    /// Roof crashes so far, across retries.
    int crashes() const { return crashes_; }

  private:
    struct Ground {
        bool hit = false;
        float y = 0.f;
    };
    Ground GroundAt(float x, float aboveY) const;
    void Drive(SceneObject& car, float dt);
    void Hold(int key, bool down);
    void ReleaseAll();

    Engine& engine_;
    RunPanels panels_;
    bool wasDriving_ = false;
    bool finished_ = false;
    int crashes_ = 0;
    // Keys the bot holds down, by Key.
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    // Progress watch: the furthest x and how long since it grew.
    float bestX_ = -1e9f;
    float sinceProgress_ = 0.f;
    float reverseFor_ = 0.f;
    float coastFor_ = 0.f;
    float jumpWait_ = 0.f;
    float tiltDuty_ = 0.f;
};

}  // namespace dw
