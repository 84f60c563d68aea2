/*
 * Builds the spinner panel by turning the label objects that MakeWheel creates into physics
 * sectors, each named after its prize, and by giving the pointer a small trigger that lies on the
 * band of sectors. One prize table supplies the labels, the sector names and the controller's
 * reward map, so all three agree. The texts and the button on the right are then handed to the
 * pointer and the controller, and the button starts a spin.
 */
#include "content/rewards/SpinnerWheelPanel.h"

#include <cmath>

#include "content/rewards/RewardLooks.h"
#include "content/rewards/WheelParts.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "rewards/PointerController.h"
#include "rewards/SpinnerWheelController.h"

namespace dw {
namespace {

struct Prize {
    // Serves as label text, as the sector object's name and as the key in the reward map. Names
    // must differ, since a repeated one would overwrite the earlier reward.
    const char* name;
    // Gears first, then oil: "100 gears" is {100, 0} and "5 oil" is {0, 5}.
    DailyRewardItem reward;
};

// Sector i, counter-clockwise from the top.
const Prize kPrizes[] = {
    {"100 gears", {100, 0}}, {"5 oil", {0, 5}},   {"250 gears", {250, 0}},   {"10 oil", {0, 10}},
    {"500 gears", {500, 0}}, {"15 oil", {0, 15}}, {"1000 gears", {1000, 0}}, {"25 oil", {0, 25}},
};

// The wheel's physics lives in metres around the wheel's centre (the interface places
// the pictures; it ignores object positions): sectors are bands between these radii and
// the pointer is a small trigger on the band at the top. The wheel is large so that the
// shapes' thin skin shifts a sector's edge by only a fraction of a degree.
constexpr float kInner = 15.f, kOuter = 25.f, kPointerRadius = 0.05f;

// Returns a four-cornered band centred on the upward axis; the sector object's own rotation
// carries it to its place. For a half angle of 22.5 degrees the inner corners are near (±5.7,
// 13.9) and the outer ones near (±9.6, 23.1). The slanted sides run along radii, so neighbouring
// bands meet without a gap.
std::vector<Vec2> SectorBand(float halfAngleDegrees) {
    const float a = halfAngleDegrees * kDegToRad;
    const float s = std::sin(a), c = std::cos(a);
    return {{-kInner * s, kInner * c},
            {kInner * s, kInner * c},
            {kOuter * s, kOuter * c},
            {-kOuter * s, kOuter * c}};
}

}  // namespace

SpinnerWheelController& BuildSpinnerWheelPanel(SceneObject& content, ui::Text* gearText,
                                               ui::Text* oilText) {
    SpinnerWheelController& spinner = content.AddComponent<SpinnerWheelController>();
    SceneObject& area =
        ui::MakeRectObject(content, "WheelArea", {{0.f, 0.5f}, {70.f, -14.f}, {490.f, 490.f}});
    std::vector<std::string> labels;
    for (const Prize& p : kPrizes) labels.push_back(p.name);
    SceneObject& disc = MakeWheel(area, "wheel/spinner", 450.f, labels, 128.f, 24.f, 96.f);
    disc.AddComponent<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
    // Half of one sector's angle: eight prizes give 22.5 degrees, so the bands together close the
    // circle.
    const float half = 180.f / static_cast<float>(std::size(kPrizes));
    for (size_t i = 0; i < std::size(kPrizes); ++i) {
        // Relies on MakeWheel adding one child per label to the disc, in label order. Any child
        // placed before them would shift the prizes against their labels.
        SceneObject& sector = *disc.GetChild(static_cast<int>(i));
        sector.name = kPrizes[i].name;
        sector.AddComponent<PolygonCollider2D>(SectorBand(half));
        spinner.prizes[kPrizes[i].name] = kPrizes[i].reward;
    }
    spinner.wheel = Ref<SceneObject>(&disc);
    spinner.speenSpeed = 300.f;

    SceneObject& pointerObject = *area.Find("Pointer");
    // Halfway between the radii, at a height of 20, which is inside the band even where its
    // straight inner and outer edges cut the arc.
    pointerObject.SetLocalPosition({0.f, (kInner + kOuter) * 0.5f, 0.f});
    Collider2DDef trigger;
    // A trigger reports overlaps without pushing the wheel.
    trigger.isTrigger = true;
    // At a distance of 20 this radius covers about 0.14 degrees to each side, so the pointer
    // touches two sectors only very close to an edge.
    pointerObject.AddComponent<CircleCollider2D>(kPointerRadius, trigger);
    PointerController& pointer = pointerObject.AddComponent<PointerController>();
    pointer.wheel = Ref<SceneObject>(&disc);
    spinner.pointer = Ref<PointerController>(&pointer);

    SceneObject& side =
        ui::MakeRectObject(content, "Side", {{1.f, 0.5f}, {-80.f, 0.f}, {360.f, 480.f}});
    ui::MakeText(side, "TitleLabel", "Under the pointer", 28.f,
                 {{0.5f, 0.f}, {0.f, 0.f}, {340.f, 40.f}}, ui::TextAnchor::MiddleCenter,
                 rewardlook::kInkSoft);
    ui::Text& title =
        ui::MakeText(side, "PrizeTitle", "", 48.f, {{0.5f, 0.f}, {0.f, 44.f}, {340.f, 70.f}},
                     ui::TextAnchor::MiddleCenter, rewardlook::kInk);
    title.SetBold(true);
    pointer.PrizeTitle = Ref<ui::Text>(&title);
    ui::Text& won =
        ui::MakeText(side, "PrizeText", "", 34.f, {{0.5f, 0.f}, {0.f, 150.f}, {340.f, 90.f}},
                     ui::TextAnchor::MiddleCenter, Color::Hex(0x3C8D4A));
    won.SetBold(true);
    won.gameObject().SetActive(false);
    spinner.prizeText = Ref<ui::Text>(&won);
    ui::Text& next = ui::MakeText(side, "NextSpin", "One free spin a day!", 28.f,
                                  {{0.5f, 1.f}, {0.f, -150.f}, {340.f, 44.f}},
                                  ui::TextAnchor::MiddleCenter, rewardlook::kInkSoft);
    spinner.nextSpinText = Ref<ui::Text>(&next);
    ui::Button& spin = rewardlook::MakeColourButton(
        side, "SpinButton", "Spin!", {{0.5f, 1.f}, {0.f, -20.f}, {300.f, 110.f}}, "blue", 44.f);
    // The Ref is tested on each click, so the button does nothing once the controller is gone.
    Ref<SpinnerWheelController> target(&spinner);
    spin.onClick.AddListener([target] {
        if (target) target->StartWheelSpin();
    });
    spinner.spinButton = Ref<ui::Button>(&spin);
    // Without a balance text the controller's reference keeps its default.
    if (gearText) spinner.gearText = Ref<ui::Text>(gearText);
    if (oilText) spinner.oilText = Ref<ui::Text>(oilText);
    return spinner;
}

}  // namespace dw
