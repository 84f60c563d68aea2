#include "content/rewards/ToolboxSlots.h"

#include "content/rewards/RewardLooks.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "rewards/ToolBoxManager.h"

namespace dw {
namespace {

using rewardlook::kInk;
using rewardlook::kInkSoft;

// An empty slot shows a faint silhouette of a toolbox.
constexpr Color kEmptySlot{0.16f, 0.17f, 0.26f, 0.35f};

// Slot n fills its half of `slots`: a dark card, the toolbox picture, the status line.
void BuildSlot(ToolBoxManager& manager, SceneObject& slots, int n) {
    SceneObject& cell = slots.scene().CreateObject("Slot" + std::to_string(n), &slots);
    ui::UiRect& rect = cell.AddComponent<ui::UiRect>();
    rect.anchorMin = {n == 1 ? 0.f : 0.5f, 0.f};
    rect.anchorMax = {n == 1 ? 0.5f : 1.f, 1.f};
    rect.sizeDelta = {-10.f, 0.f};
    ui::MakePanel(cell, "Card", {"ui/panel_dark", Color::White()});
    ui::Image& picture = ui::MakePanel(cell, "Toolbox", {"toolbox1/closed", kEmptySlot, false});
    picture.rect()->anchorMin = {0.f, 0.f};
    picture.rect()->anchorMax = {1.f, 0.74f};
    picture.rect()->sizeDelta = {-16.f, -12.f};
    picture.preserveAspect = true;
    ui::Button& button = picture.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = Ref<ui::Graphic>(&picture);
    button.interactable = false;
    // The toolbox picture keeps its own colours; only presses darken it.
    button.disabledColor = Color::White();
    Ref<ToolBoxManager> target(&manager);
    button.onClick.AddListener([target, n] {
        if (target) target->ChestButtonClick(n);
    });
    ui::Text& status = ui::MakeText(cell, "Status", ToolBoxManager::kStartOpening, 22.f, {},
                                    ui::TextAnchor::MiddleCenter, rewardlook::kGold);
    status.rect()->anchorMin = {0.f, 0.74f};
    status.rect()->anchorMax = {1.f, 1.f};
    status.rect()->sizeDelta = {-6.f, -6.f};
    status.SetBold(true);
    status.gameObject().SetActive(false);
    manager.containers.push_back(Ref<SceneObject>(&picture.gameObject()));
    manager.texts.push_back(Ref<ui::Text>(&status));
}

void BuildStartPanel(ToolBoxManager& manager, SceneObject& overlay) {
    SceneObject& card = rewardlook::MakeModal(overlay, "ToolboxStartPanel", {620.f, 440.f});
    SceneObject& panel = *card.parent();
    manager.StartUnlocking = Ref<SceneObject>(&panel);
    rewardlook::MakeTitle(card, "Toolbox");
    rewardlook::MakeCloseButton(card, panel);
    ui::Image& picture = ui::MakeImage(card, "Toolbox", {{0.5f, 0.f}, {0.f, 84.f}, {190.f, 160.f}},
                                       {"toolbox2/closed", Color::White(), false});
    picture.preserveAspect = true;

    ui::Text& label = ui::MakeText(card, "OpenTimeLabel", "Open time:", 30.f,
                                   {{0.5f, 0.f}, {-70.f, 262.f}, {220.f, 44.f}},
                                   ui::TextAnchor::MiddleRight, kInkSoft);
    ui::Text& duration =
        ui::MakeText(card, "OpenTime", "3:00:00", 36.f, {{0.5f, 0.f}, {90.f, 262.f}, {180.f, 44.f}},
                     ui::TextAnchor::MiddleLeft, kInk);
    duration.SetBold(true);
    manager.timeToOpenTexts = {Ref<ui::Text>(&duration), Ref<ui::Text>(&label)};

    Ref<ToolBoxManager> target(&manager);
    ui::Button& start = rewardlook::MakeColourButton(
        card, "StartButton", "Start", {{0.5f, 1.f}, {0.f, -34.f}, {280.f, 96.f}}, "green", 36.f);
    start.onClick.AddListener([target] {
        if (target) target->StartTheClockForOppening();
    });
    ui::Button& openNow =
        rewardlook::MakeColourButton(card, "OpenNowButton", "Open now for 18 oil",
                                     {{0.f, 1.f}, {36.f, -34.f}, {300.f, 96.f}}, "orange", 28.f);
    openNow.onClick.AddListener([target] {
        if (target) target->OpenNow();
    });
    manager.openNowText =
        Ref<ui::Text>(openNow.gameObject().Find("Text")->GetComponent<ui::Text>());
    ui::Button& watchAd =
        rewardlook::MakeColourButton(card, "WatchAdButton", "Watch ad: -1 hour",
                                     {{1.f, 1.f}, {-36.f, -34.f}, {230.f, 96.f}}, "blue", 26.f);
    watchAd.onClick.AddListener([target] {
        if (target) target->WatchAd();
    });
    manager.buttons[0] = Ref<SceneObject>(&start.gameObject());
    manager.buttons[1] = Ref<SceneObject>(&openNow.gameObject());
    manager.buttons[2] = Ref<SceneObject>(&watchAd.gameObject());
}

void AddOpeningAnimations(Animator& animator) {
    animator.AddState(
        AnimationClip("OpeningToolbox", 1.2f)
            .Scale("Card", {{0.f, {0.6f, 0.6f}}, {0.18f, {1.05f, 1.05f}}, {0.3f, {1.f, 1.f}}})
            .Rotation(
                "Card/Box",
                {{0.3f, 0.f}, {0.4f, -9.f}, {0.5f, 9.f}, {0.6f, -7.f}, {0.7f, 7.f}, {0.8f, 0.f}})
            .Active("Card/Box/Closed", {{0.f, true}, {0.85f, false}})
            .Active("Card/Box/Open", {{0.f, false}, {0.85f, true}})
            .Scale("Card/Box", {{0.85f, {1.f, 1.f}}, {0.97f, {1.2f, 1.2f}}, {1.1f, {1.f, 1.f}}})
            .Scale("Card/Reward", {{0.f, {0.f, 0.f}}, {0.85f, {0.f, 0.f}}, {1.05f, {1.f, 1.f}}}));
    animator.AddState(AnimationClip("FlyingGear", 0.9f)
                          .Active("Card/Gear", {{0.f, true}, {0.9f, false}})
                          .Scale("Card/Gear", {{0.f, {0.4f, 0.4f}}, {0.9f, {2.2f, 2.2f}}})
                          .Rotation("Card/Gear", {{0.f, 0.f}, {0.9f, -300.f}}));
}

void BuildOpeningPanel(ToolBoxManager& manager, SceneObject& overlay) {
    SceneObject& card = rewardlook::MakeModal(overlay, "ToolboxOpeningPanel", {620.f, 460.f});
    SceneObject& panel = *card.parent();
    manager.OppeningChest = Ref<SceneObject>(&panel);
    rewardlook::MakeTitle(card, "Your toolbox");

    SceneObject& box = ui::MakeRectObject(card, "Box", {{0.5f, 0.f}, {0.f, 84.f}, {220.f, 190.f}});
    for (const char* state : {"Closed", "Open"}) {
        ui::Image& img =
            ui::MakeImage(box, state, {{0.5f, 0.5f}, {}, {220.f, 190.f}},
                          {std::string("toolbox2/") + (state[0] == 'C' ? "closed" : "open"),
                           Color::White(), false});
        img.preserveAspect = true;
    }
    box.Find("Open")->SetActive(false);

    ui::Text& reward = ui::MakeText(card, "Reward", "You got 1000 gear!", 38.f,
                                    {{0.5f, 0.f}, {0.f, 286.f}, {560.f, 52.f}},
                                    ui::TextAnchor::MiddleCenter, kInk);
    reward.SetBold(true);
    manager.rewardText = Ref<ui::Text>(&reward);

    ui::Button& collect =
        rewardlook::MakeColourButton(card, "CollectButton", "Collect",
                                     {{0.5f, 1.f}, {0.f, -30.f}, {280.f, 90.f}}, "green", 36.f);
    collect.interactable = false;
    Ref<ToolBoxManager> target(&manager);
    collect.onClick.AddListener([target] {
        if (target) target->ConfirmAndClose();
    });
    manager.buttons[3] = Ref<SceneObject>(&collect.gameObject());

    ui::Image& gear = ui::MakeImage(card, "Gear", {{0.5f, 0.f}, {0.f, 140.f}, {90.f, 90.f}},
                                    {"gear_icon", Color::White(), false});
    gear.raycastTarget = false;
    gear.gameObject().SetActive(false);

    AddOpeningAnimations(rewardlook::AddIdleAnimator(panel));
}

}  // namespace

ToolBoxManager& BuildToolboxSlots(Scene& scene, SceneObject& slots, SceneObject& overlay,
                                  ui::Text* gearText, ui::Text* oilText,
                                  const ToolboxSettings& settings) {
    ToolBoxManager& manager = scene.CreateObject("ToolBoxManager").AddComponent<ToolBoxManager>();
    manager.numberOfContainers = 2;
    manager.timestampsPerId = {settings.hours[0], settings.hours[1]};
    manager.watchAdPerId = {settings.adLimit[0], settings.adLimit[1]};
    manager.gearRewards = {settings.gearReward[0], settings.gearReward[1]};
    manager.toolBoxSprites = {"", "toolbox1/closed", "toolbox2/closed"};
    BuildSlot(manager, slots, 1);
    BuildSlot(manager, slots, 2);
    BuildStartPanel(manager, overlay);
    BuildOpeningPanel(manager, overlay);
    if (gearText) {
        manager.gearText = Ref<ui::Text>(gearText);
        SceneObject* holder = gearText->gameObject().parent();
        if (holder && !holder->GetComponent<Animator>())
            rewardlook::AddIdleAnimator(*holder).AddState(
                AnimationClip("GearGathering", 0.5f)
                    .Scale("", {{0.f, {1.f, 1.f}}, {0.2f, {1.3f, 1.3f}}, {0.5f, {1.f, 1.f}}}));
    }
    if (oilText) manager.oilText = Ref<ui::Text>(oilText);
    return manager;
}

}  // namespace dw
