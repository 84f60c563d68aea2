#pragma once
// The level's panels as a driver meets them: whether the map-finish panel is open, and
// answering a crash's panels as a player would (a continue paid in gears, or a fresh run
// when no checkpoint was passed yet).

#include "platform/core/Object.h"

namespace dw {

class Engine;
class SceneObject;
namespace ui {
class UiSystem;
}

class RunPanels {
  public:
    /// `engine` and `ui` must outlive the panels.
    RunPanels(Engine& engine, ui::UiSystem& ui) : engine_(engine), ui_(ui) {}

    bool MapFinished() const;
    /// Clicks the control that puts a car back on the track, if one shows.
    void Answer();

  private:
    SceneObject* Root() const;
    bool Open(const char* path) const;

    Engine& engine_;
    ui::UiSystem& ui_;
    // The level's panel canvas, found once per level rather than by walking the scene
    // between every two frames.
    mutable Ref<SceneObject> root_;
};

}  // namespace dw
