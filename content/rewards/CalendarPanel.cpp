/*
 * Builds the seven day tiles and the hint under them, and connects them to a DailyRewardController
 * on a scene object of its own. The controller is made first because each tile's click handler
 * holds a reference to it. Prizes are read from the controller's reward table, so tile texts and
 * icons follow that table. Tiles start disabled with their taken mark hidden, and a click passes
 * only the day's index, counted from 0, to OnClick.
 */
#include "content/rewards/CalendarPanel.h"

#include "content/rewards/RewardLooks.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "rewards/DailyPrizeItem.h"
#include "rewards/DailyRewardController.h"

namespace dw {
namespace {

// Seven tiles centred in the content rect, clear of the window's rounded edge.
constexpr float kTileWidth = 128.f, kTileHeight = 340.f, kGap = 14.f;
// 7 × 128 + 6 × 14 = 980 units, which fits the content's width of about 1060.
constexpr float kRowWidth = 7 * kTileWidth + 6 * kGap;

void PrizeLine(SceneObject& prize, const std::string& name, const std::string& picture,
               const std::string& amount, float y) {
    // Icons take no pointer hits, so a click on one still reaches the tile's button.
    ui::MakeImage(prize, name + "Icon", {{0.f, 0.f}, {6.f, y}, {44.f, 44.f}},
                  {picture, Color::White(), false})
        .raycastTarget = false;
    ui::Text& t = ui::MakeText(prize, name, amount, 26.f, {{1.f, 0.f}, {-4.f, y}, {74.f, 44.f}},
                               ui::TextAnchor::MiddleLeft, rewardlook::kInk);
    t.SetBold(true);
}

SceneObject& DayTile(DailyRewardController& controller, SceneObject& content, int day) {
    // Offset of the tile's centre from the middle of the row: day 0 gives -426, day 3 gives 0 and
    // day 6 gives 426.
    const float x = (kTileWidth + kGap) * static_cast<float>(day) - (kRowWidth - kTileWidth) / 2;
    ui::Image& face =
        ui::MakeImage(content, "Day" + std::to_string(day + 1),
                      {{0.5f, 0.f}, {x, 16.f}, {kTileWidth, kTileHeight}}, {"ui/panel"});
    SceneObject& tile = face.gameObject();
    ui::Button& claim = tile.AddComponent<ui::Button>();
    claim.targetGraphic = Ref<ui::Graphic>(&face);
    claim.interactable = false;
    // The day on offer stands out as a raised card; the others sit in wells.
    claim.disabledSprite = "ui/panel_inset";
    claim.disabledColor = Color::White();
    Ref<DailyRewardController> target(&controller);
    claim.onClick.AddListener([target, day] {
        // The reference is tested at click time, in case the controller is gone before the tile.
        if (target) target->OnClick(day);
    });

    const DailyRewardItem& prize = DailyRewardController::kRewardTable[day];
    DailyPrizeItem& item = tile.AddComponent<DailyPrizeItem>();
    // A day can carry both prizes, so the two flags are set independently.
    item.isGearPrize = prize.coins > 0;
    item.isOilPrize = prize.oil > 0;
    item.gearImages = {"gear_icon"};
    item.oilImages = {"oil_icon"};

    // Child 0: the day's name; child 1: its prize; child 2: the taken mark.
    ui::Text& name = ui::MakeText(tile, "Name", "Day " + std::to_string(day + 1), 30.f,
                                  {{0.5f, 0.f}, {0.f, 18.f}, {kTileWidth, 44.f}},
                                  ui::TextAnchor::MiddleCenter, rewardlook::kInk);
    name.SetBold(true);
    SceneObject& prizes =
        ui::MakeRectObject(tile, "Prize", {{0.5f, 0.f}, {0.f, 130.f}, {kTileWidth, 120.f}});
    // Gears alone sit at 30; when oil shares the tile they move up to 0 to leave room for the oil
    // line at 66.
    if (item.isGearPrize)
        PrizeLine(prizes, "Gears", item.gearImages[0], std::to_string(prize.coins),
                  item.isOilPrize ? 0.f : 30.f);
    if (item.isOilPrize)
        PrizeLine(prizes, "Oil", item.oilImages[0], std::to_string(prize.oil), 66.f);
    // Made last, the mark lies over the name and the prize and keeps its place as child 2. It is
    // stretched to the tile with a margin of 10.
    ui::Image& taken =
        ui::MakeImage(tile, "Taken", {}, {"ui/panel_dark", Color{1.f, 1.f, 1.f, 0.75f}});
    taken.rect()->Stretch(10.f);
    taken.raycastTarget = false;
    ui::MakeImage(taken.gameObject(), "Check", {{0.5f, 0.5f}, {0.f, 10.f}, {96.f, 96.f}},
                  {"button/check", Color::White(), false})
        .raycastTarget = false;
    taken.gameObject().SetActive(false);
    return tile;
}

}  // namespace

DailyRewardController& BuildCalendarPanel(Scene& scene, SceneObject& content, ui::Text* gearText,
                                          ui::Text* oilText) {
    DailyRewardController& controller =
        scene.CreateObject("DailyRewardController").AddComponent<DailyRewardController>();
    controller.panel = Ref<SceneObject>(&content);
    // The tiles come before the hint, so that a day's index is also its child index in content.
    for (int day = 0; day < DailyRewardController::kDays; ++day) DayTile(controller, content, day);
    ui::MakeText(content, "Hint",
                 "Come back every day: the rewards grow! Miss a day and it starts over.", 26.f,
                 {{0.5f, 1.f}, {0.f, -60.f}, {980.f, 60.f}}, ui::TextAnchor::MiddleCenter,
                 rewardlook::kInkSoft);
    // A null text leaves the controller's reference unset.
    if (gearText) controller.gearText = Ref<ui::Text>(gearText);
    if (oilText) controller.oilText = Ref<ui::Text>(oilText);
    return controller;
}

}  // namespace dw
