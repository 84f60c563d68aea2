/*
 * Builds a prize wheel from a disc picture, one text per sector, a hub and a pointer. The labels
 * are children of the disc and turn with it; the hub and the pointer are its siblings, so they
 * stay still.
 */
#include "content/rewards/WheelParts.h"

#include <cmath>

#include "content/rewards/RewardLooks.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace dw {

SceneObject& MakeWheel(SceneObject& area, const std::string& picture, float diameter,
                       const std::vector<std::string>& labels, float labelRadius, float labelSize,
                       float labelWidth) {
    ui::Image& disc = ui::MakeImage(area, "Wheel", {{0.5f, 0.5f}, {}, {diameter, diameter}},
                                    {picture, Color::White(), false});
    disc.raycastTarget = false;
    // Eight labels give steps of 45 degrees. With no labels the loop does not run and the disc
    // stays bare.
    const float step = 360.f / static_cast<float>(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        const float degrees = step * static_cast<float>(i);
        // With eight labels at radius 128, label 2 is at 90 degrees and lands at (-128, 0), left
        // of the centre.
        const float r = degrees * kDegToRad;
        // Counter-clockwise on screen from the top, in the y-down layout.
        const Vec2 at{-labelRadius * std::sin(r), -labelRadius * std::cos(r)};
        ui::Text& label = ui::MakeText(disc.gameObject(), "Sector" + std::to_string(i), labels[i],
                                       labelSize, {{0.5f, 0.5f}, at, {labelWidth, 64.f}},
                                       ui::TextAnchor::MiddleCenter, Color::White());
        label.SetBold(true);
        // BuildSpinnerWheelPanel also relies on this rotation to turn each sector's collider.
        label.gameObject().SetLocalRotation(degrees);
    }
    ui::MakeImage(area, "Hub", {{0.5f, 0.5f}, {}, {diameter * 0.19f, diameter * 0.19f}},
                  {"wheel/hub", Color::White(), false})
        .raycastTarget = false;
    // For a diameter of 450 the pointer is 99 high, rising about 18 above the disc and reaching
    // about 81 into it.
    const float pointerHeight = diameter * 0.22f;
    ui::MakeImage(area, "Pointer",
                  {{0.5f, 0.5f},
                   {0.f, -diameter * 0.5f + pointerHeight * 0.32f},
                   {pointerHeight * 0.75f, pointerHeight}},
                  {"wheel/pointer", Color::White(), false})
        .raycastTarget = false;
    return disc.gameObject();
}

}  // namespace dw
