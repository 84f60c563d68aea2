#pragma once
// A tutorial hint board read from the keyboard or a pad: while the last input came from
// one, the board's picture of the touch controls gives way to a plate on the HUD, over
// the board, naming that device's keys or buttons for the board's actions from the
// current bindings. After touch or the mouse the picture is back.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"

namespace dw {

class Camera;
class SceneObject;
namespace ui {
class Text;
}

class BoardCaption : public Behaviour {
  public:
    /// The board in the world (its sprite renderer shows the touch picture).
    Ref<SceneObject> board;
    /// The plate on the HUD canvas and its text.
    Ref<SceneObject> plate;
    Ref<ui::Text> text;
    /// What the board teaches: its two actions.
    Action first = Action::Gas;
    Action second = Action::Reverse;
    /// The board's middle above its foot, in world units.
    float lift = 1.f;

    /// A translatable form with the caps for `device`; an empty form for pointers.
    struct Line {
        std::string form;
        std::vector<std::string> values;
    };
    Line For(InputDevice device, const Bindings& bindings) const;

    void LateUpdate() override;

  private:
    // The caps are put together again only when what they depend on changed.
    Line line_;
    bool lineMade_ = false;
    InputDevice lineDevice_{};
    Bindings lineBindings_;
    Action lineFirst_ = Action::Gas;
    Action lineSecond_ = Action::Reverse;
    std::uint64_t lineLanguage_ = 0;
    Ref<ui::Text> writtenTo_;
    std::uint64_t writtenVersion_ = 0;
    // Looked up by tag once, not every frame; again only if it went away.
    Ref<Camera> camera_;
};

}  // namespace dw
