/*
 * Eases the strip's x toward home, or one page width left of it while the second pack is active,
 * and jumps straight there on enable. Awake must record home before anything moves the strip.
 */
#include "content/menu/CarPackPager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace dw {

void CarPackPager::Awake() {
    if (strip) home_ = strip->anchoredPosition.x;
}

float CarPackPager::Target() const {
    return home_ - (secondPack && secondPack->activeSelf() ? pageWidth : 0.f);
}

void CarPackPager::OnEnable() {
    if (strip) strip->anchoredPosition.x = Target();
}

void CarPackPager::Update() {
    if (!strip) return;
    const float dt = engine().time().unscaledDeltaTime;
    float& x = strip->anchoredPosition.x;
    // Capped at 1 so a long frame lands on the target, not past it; at speed 12 that starts at a
    // twelfth of a second.
    x += (Target() - x) * std::min(1.f, dt * speed);
    if (std::abs(Target() - x) < 0.5f) x = Target();
}

}  // namespace dw
