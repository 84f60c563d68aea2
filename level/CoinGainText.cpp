/*
 * Animates one reusable gain label. Show restarts its age and switches the object on, then Update
 * ages it and Place derives fade and position from that age until the lifetime ends and the object
 * goes off.
 */
#include "level/CoinGainText.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw {

void CoinGainText::Show(Vec3 at, int value) {
    at_ = at;
    age_ = 0.f;
    camera_ = Camera::main(engine());
    gameObject().SetActive(true);
    if (label) label->SetText("+{}", {std::to_string(value)});
    // Placed at once, so the label does not appear where its previous use left it.
    Place();
}

bool CoinGainText::showing() const {
    return gameObject().activeSelf() && age_ < lifetime;
}

void CoinGainText::Update() {
    age_ += engine().time().deltaTime;
    if (age_ >= lifetime) {
        gameObject().SetActive(false);
        return;
    }
    Place();
}

void CoinGainText::Place() {
    const float t = std::clamp(age_ / lifetime, 0.f, 1.f);
    if (label) {
        // Full for the first half of its life, then gone by the end.
        label->color.a = std::clamp(2.f * (1.f - t), 0.f, 1.f);
    }
    // Without a rect, camera or canvas the label still fades but is not moved.
    auto* rect = gameObject().GetComponent<ui::UiRect>();
    if (!camera_ || !canvas || !rect) return;
    // Eases out: quick off the coin, slowing as it fades.
    const float lift = rise * (1.f - (1.f - t) * (1.f - t));
    // Projected anew on each call, so the label stays with its world point while the camera moves.
    // Halfway through, the lift is 0.75 of rise.
    const Vec3 screen = camera_->WorldToScreenPoint({at_.x, at_.y + lift, at_.z});
    const RectF root = canvas->RootRect();
    const float fx = screen.x / static_cast<float>(camera_->pixelWidth());
    const float fy = 1.f - screen.y / static_cast<float>(camera_->pixelHeight());
    rect->anchorMin = rect->anchorMax = {0.f, 0.f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {fx * root.w, fy * root.h};
}

}  // namespace dw
