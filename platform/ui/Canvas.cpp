/*
 * Turns the window size into pixels per reference unit: a fitted scale, blended or from the
 * tighter side, times as much of the interface scale as the layout has room for. RootRect divides
 * the window by that product.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace dw::ui {

float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0.f || reference.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    const float m = std::clamp(match, 0.f, 1.f);
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // For 2560 x 720 against 1280 x 720 at match 0.5, the logs are 1 and 0, so the scale is 2^0.5,
    // about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

float Canvas::FitScaleFor(Vec2 screen, Vec2 reference) {
    if (reference.x <= 0.f || reference.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::FittedScale() const {
    return shrinkToFit ? FitScaleFor(screenSize_, referenceResolution)
                       : ScaleFor(screenSize_, referenceResolution, matchWidthOrHeight);
}

float Canvas::EffectiveInterfaceScale() const {
    if (interfaceScale_ <= 1.f) return interfaceScale_;
    const float fitted = FittedScale();
    const Vec2 need{smallestArea.x > 0.f ? smallestArea.x : referenceResolution.x,
                    smallestArea.y > 0.f ? smallestArea.y : referenceResolution.y};
    if (fitted <= 0.f || need.x <= 0.f || need.y <= 0.f) return 1.f;
    // The largest scale at which the window still holds `need` reference units.
    const float room = std::min(screenSize_.x / need.x, screenSize_.y / need.y) / fitted;
    // At 1920 x 1080 with a fitted scale of 1.5 and a need of 960 x 540, room is 2 / 1.5, so a
    // requested 1.5 becomes 1.33.
    return std::clamp(room, 1.f, interfaceScale_);
}

float Canvas::ScaleFactor() const { return FittedScale() * EffectiveInterfaceScale(); }

RectF Canvas::RootRect() const {
    const float s = ScaleFactor();
    return {0.f, 0.f, screenSize_.x / s, screenSize_.y / s};
}

}  // namespace dw::ui
