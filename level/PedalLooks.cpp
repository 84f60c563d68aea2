/*
 * Every frame pushes a fresh held or released state to each assigned control, so letting go of a
 * key clears its look.
 */
#include "level/PedalLooks.h"

#include "platform/core/Engine.h"
#include "platform/ui/Selectable.h"

namespace dw {

void PedalLooks::Update() {
    const Input& in = engine().input();
    const float v = in.GetAxisRaw("Vertical");
    const float h = in.GetAxisRaw("Horizontal");
    const auto show = [](const Ref<ui::Selectable>& control, bool held) {
        if (control) control->SetHeldByKey(held);
    };
    // The strict comparisons leave both pedals released at 0.
    show(gas, v > 0.f);
    show(reverse, v < 0.f);
    show(tiltBack, h < 0.f);
    show(tiltForward, h > 0.f);
    show(jump, in.GetAction(Action::Jump));
    show(boost, in.GetAction(Action::Boost));
}

}  // namespace dw
