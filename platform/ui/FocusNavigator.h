#pragma once
// The interface without a pointer: a focus ring moved between the controls a pointer
// could reach (so only those of the top-most panel), spatially, by the arrows, WASD, the
// d-pad and the left stick; Enter, Space or the pad's A button does what a click does; a
// focused slider moves with left and right. While an input field takes typing, the keys
// are its own. The ring shows from the first key or pad press until the next pointer.
//
// Keys it uses are consumed, so the game does not also act on them (Space activating a
// control does not also jump). With no control to focus it uses nothing.

#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Selectable.h"

namespace dw {
class Engine;
}

namespace dw::ui {

class Selectable;
class UiSystem;

class FocusNavigator {
  public:
    /// Stick past this (of 1) is a step; held, it repeats.
    static constexpr float kStickStep = 0.5f;
    static constexpr float kRepeatDelay = 0.45f;
    static constexpr float kRepeatEvery = 0.16f;

    /// One frame's keys and pad, in the input step after pointers are routed.
    void Run(Engine& engine, UiSystem& ui);

    Selectable* focused() const { return focus_.get(); }
    /// Window pixels of the ring, while it shows.
    std::optional<RectF> Ring(Engine& engine, UiSystem& ui) const;

    struct Candidate {
        Selectable* control;
        RectF rect;
    };
    /// Controls the ring may go to now: navigable, interactable, reachable by a pointer.
    static std::vector<Candidate> Candidates(Engine& engine, UiSystem& ui,
                                             bool firstOnly = false);
    /// The best control from `from` in direction (dx, dy) (screen y down), or nullptr.
    static Selectable* Toward(const std::vector<Candidate>& all, const RectF& from, int dx, int dy);

  private:
    int StickDirection(Engine& engine, int& dx, int& dy);

    // After a control is used, the controls there were then: a panel it opens brings new
    // ones, and the ring moves onto the panel.
    std::vector<const Selectable*> beforeSubmit_;
    int watchFrames_ = 0;
    Ref<Selectable> focus_;
    bool showRing_ = false;
    int stickDx_ = 0, stickDy_ = 0;
    float stickHeld_ = 0.f;
    float nextRepeat_ = 0.f;
};

}  // namespace dw::ui
