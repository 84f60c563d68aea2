#include "content/menu/CarPackPager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace dw {

float CarPackPager::Target() const {
    return secondPack && secondPack->activeSelf() ? -pageWidth : 0.f;
}

void CarPackPager::OnEnable() {
    if (strip) strip->anchoredPosition.x = Target();
}

void CarPackPager::Update() {
    if (!strip) return;
    const float dt = engine().time().unscaledDeltaTime;
    float& x = strip->anchoredPosition.x;
    x += (Target() - x) * std::min(1.f, dt * speed);
    if (std::abs(Target() - x) < 0.5f) x = Target();
}

}  // namespace dw
